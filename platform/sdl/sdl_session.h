// SDL and SDL_ttf started for as long as an object needs them. Both count their users, so
// sessions may overlap (a window and a screenshot at once).
#pragma once

#include <SDL.h>

#include <string>

namespace qv {

class SdlSession {
public:
    // `subsystems`: SDL_INIT_VIDEO for a window; 0 for offscreen drawing, which needs no display.
    explicit SdlSession(Uint32 subsystems);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    Uint32 subsystems_ = 0;
    bool sdl_ = false, ttf_ = false;
    std::string error_;
};

}  // namespace qv
