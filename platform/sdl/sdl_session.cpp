/*
 * Starts SDL's subsystems and then SDL_ttf, noting each success so that the destructor stops just
 * those, in reverse order; a failure leaves its reason in error_.
 */
#include "platform/sdl/sdl_session.h"

#include <SDL_ttf.h>

namespace qv {

SdlSession::SdlSession(Uint32 subsystems) : subsystems_(subsystems) {
    if (SDL_InitSubSystem(subsystems) != 0) {
        error_ = std::string("cannot start SDL: ") + SDL_GetError();
        return;
    }
    sdl_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start the font renderer: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
}

SdlSession::~SdlSession() {
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_QuitSubSystem(subsystems_);
}

}  // namespace qv
