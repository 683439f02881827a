#include "platform/sdl/screen_copy.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

bool Unturned(float degrees) { return std::fmod(degrees, 360.0f) == 0.0f; }

bool IsTextureSize(SDL_Texture* texture, Vec2 size) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return static_cast<float>(w) == size.x && static_cast<float>(h) == size.y;
}

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SDL_Color ToSdlColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void TintTexture(SDL_Texture* texture, const Color& color) {
    const SDL_Color tint = ToSdlColor(color);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

void CopyTurned(SDL_Renderer* renderer, SDL_Texture* texture, Vec2 center, Vec2 size, float rotation,
                SDL_RendererFlip flip, int screenHeight) {
    SDL_FRect dst{center.x - size.x * 0.5f, static_cast<float>(screenHeight) - center.y - size.y * 0.5f, size.x,
                  size.y};
    if (Unturned(rotation)) {
        if (IsTextureSize(texture, size)) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
            return;
        }
    }
    // SDL turns clockwise on its y-down screen, which is the draw list's counter-clockwise mirrored.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -static_cast<double>(rotation), nullptr, flip);
}

void CopyPlaced(SDL_Renderer* renderer, SDL_Texture* texture, const UIPlacement& place, float x, float y, float w,
                float h, int screenHeight) {
    const Vec2 center = place.ToScreen({x + w * 0.5f, y + h * 0.5f});
    const Vec2 size{w * std::abs(place.scale.x), h * std::abs(place.scale.y)};
    int flip = SDL_FLIP_NONE;
    if (place.mirroredX()) flip |= SDL_FLIP_HORIZONTAL;
    if (place.mirroredY()) flip |= SDL_FLIP_VERTICAL;
    CopyTurned(renderer, texture, center, size, place.rotation, static_cast<SDL_RendererFlip>(flip), screenHeight);
}

}  // namespace qv
