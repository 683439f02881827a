// quorvel-services' command line:
//   quorvel-services --listen HOST:PORT --content DIR --db sqlite:PATH | postgresql://...
//                    [--threads N] [--body-limit BYTES] [--rate PER_SECOND] [--burst N]
//                    [--signup-rate PER_SECOND] [--signup-burst N]
//                    [--cors-origin ORIGIN] [--connections-per-address N]
//                    [--client-address-header NAME]
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv::services {

struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string content;  // empty: the game's own data folder
    std::string db;
    int threads = 16;
    std::size_t bodyLimit = 64 * 1024;
    double rate = 2;
    double burst = 60;
    double signupRate = 1;  // new players an address may make a second
    double signupBurst = 60;
    std::string corsOrigin = "*";
    int connectionsPerAddress = 256;
    std::string clientAddressHeader;  // empty: the connection's own address
};

struct ParsedOptions {
    ServiceOptions options;
    bool help = false;
    std::string error;  // set when the command line is refused
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);

std::string HelpText();

// "HOST:PORT", "[::1]:PORT" for IPv6.
bool ParseListen(const std::string& text, std::string& host, int& port);

}  // namespace qv::services
