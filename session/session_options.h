// What the command line says about the game itself, whichever frontend runs it; the headless
// runner's options add the frame time, the frames, the input and the screenshots.
#pragma once

#include <optional>
#include <string>

#include "session/services_address.h"

namespace qv {

struct SessionOptions {
    std::string contentDir;  // empty: the game's own data folder
    std::string storePath;   // empty: the player's own store
    std::optional<int> level;
    int width = 1080;
    int height = 1920;
    std::string dumpPath;  // empty: no dump
    bool failSignIn = false;
    bool failScoreReport = false;
    std::optional<ServicesAddress> services;  // none: the local stand-in, offline
};

}  // namespace qv
