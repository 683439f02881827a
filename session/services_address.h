// The address of a quorvel-services server, as `--services` or the page's setting gives it:
// http:// or https://, a host, an optional port and an optional path the server is served under.
#pragma once

#include <optional>
#include <string>

namespace qv {

struct ServicesAddress {
    bool https = false;
    std::string host;    // a name (in lower case), an IPv4 address, or an IPv6 address without its brackets
    int port = 0;        // 80 or 443 when the address names none
    std::string prefix;  // "" or "/path", with no trailing slash

    // "http://127.0.0.1:8080/prefix": what every request's path is appended to.
    std::string Base() const;
    // The server as the store tells servers apart: Base() with `localhost` written as 127.0.0.1
    // (the same machine; no name is looked up, so [::1] stays a server of its own).
    std::string Key() const;
    // "host" or "host:port" when the port is not the scheme's usual one: the server as the
    // player is shown it.
    std::string Shown() const;
};

// Key() of the address `url`; `url` itself when it is not one (a store written by hand).
std::string ServerKey(const std::string& url);

// The address in `url`, or nullopt with `error` saying what is wrong with it. Plain http is taken
// only for a server on this machine (localhost, an address of 127.0.0.0/8, ::1): anywhere else
// the player's token would cross the network in clear.
std::optional<ServicesAddress> ParseServicesAddress(const std::string& url, std::string& error);

// `text` with every byte outside the unreserved set of a URL percent-encoded, fit for one path
// segment or query value.
std::string EncodedForUrl(const std::string& text);

}  // namespace qv
