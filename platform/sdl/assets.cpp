/*
 * Picks the assets folder from candidates in a fixed order, checking on disk only the one beside
 * the executable.
 */
#include "platform/sdl/assets.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace qv {

std::string FindAssetsDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (char* base = SDL_GetBasePath()) {
        const std::string beside = std::string(base) + "assets";
        // SDL allocated this string for the caller, so it is freed once copied.
        SDL_free(base);
        std::error_code error;
        if (std::filesystem::is_directory(beside + "/fonts", error)) return beside;
    }
    return QUORVEL_ASSETS_DIR;
}

}  // namespace qv
