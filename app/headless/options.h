// The game's command line. In a window:
//   quorvel [--content DIR] [--store FILE] [--level INDEX] [--size WxH] [--frames N] [--dump FILE]
//           [--services-fail signin,score | --services URL]
// and the headless runner:
//   quorvel --headless [--content DIR] [--store FILE] [--level INDEX] [--size WxH] [--dt SECONDS]
//           [--frames N] [--input FILE] [--dump FILE] [--services-fail signin,score | --services URL]
//           [--screenshot FRAME:PNG]...
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/session_options.h"

namespace qv {

// The largest side of a screen, in pixels (headless) or window points.
inline constexpr int kMaxScreenSide = 16384;
// The smallest window, in points, at which the game's text (laid out for 1080 x 1920) is still
// about 12 pixels high: a quarter of its size.
inline constexpr int kMinWindowWidth = 270, kMinWindowHeight = 480;

// A picture of the screen as it is drawn after frame `frame` (counted from 0).
struct ScreenshotRequest {
    int frame = 0;
    std::string path;
};

// The game's own options (content, store, level, size, dump, failures) and the runner's.
struct HeadlessOptions : SessionOptions {
    float frameTime = 1.0f / 60.0f;
    int frames = 600;
    std::string inputPath;  // empty: no input
    std::vector<ScreenshotRequest> screenshots;  // in the order given
};

struct ParsedCommandLine {
    bool headless = false;
    bool help = false;
    HeadlessOptions options;
    std::vector<std::string> given;  // the options given, by name (--size), in order
    std::string error;  // set when the command line is refused
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
// The options that only the headless runner takes; a window refuses them.
bool IsHeadlessOnlyOption(const std::string& name);
const char* CommandLineUsage();

}  // namespace qv
