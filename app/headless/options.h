// The command line of the headless runner:
//   quorvel --headless [--content DIR] [--store FILE] [--level INDEX] [--size WxH] [--dt SECONDS]
//           [--frames N] [--input FILE] [--dump FILE] [--services-fail signin,score]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct HeadlessOptions {
    std::string contentDir;  // empty: the game's own data folder
    std::string storePath;   // empty: the player's own store
    std::optional<int> level;
    int width = 1080;
    int height = 1920;
    float frameTime = 1.0f / 60.0f;
    int frames = 600;
    std::string inputPath;  // empty: no input
    std::string dumpPath;   // empty: no dump
    bool failSignIn = false;
    bool failScoreReport = false;
};

struct ParsedCommandLine {
    bool headless = false;
    bool help = false;
    HeadlessOptions options;
    std::string error;  // set when the command line is refused
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* CommandLineUsage();

}  // namespace qv
