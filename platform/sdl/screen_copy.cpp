/*
 * Turns the draw list's colours and boxes into SDL's. CopyPlaced reduces part of a UI element to a
 * centre, a size and a turn and passes them to CopyTurned, which flips y and chooses a plain or a
 * turning copy. A colour is split: PackedRgb gives the part put into a texture's pixels,
 * SetTextureAlpha the part applied when drawing.
 */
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

// Channels outside 0 .. 1 are clamped first, so the cast cannot wrap: 1.7 gives 255, and 0.5 gives
// 128.
Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SDL_Color ToSdlColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Uint32 PackedRgb(const Color& color) {
    const SDL_Color c = ToSdlColor(color);
    return (static_cast<Uint32>(c.r) << 16) | (static_cast<Uint32>(c.g) << 8) | c.b;
}

void SetTextureAlpha(SDL_Texture* texture, const Color& color) { SDL_SetTextureAlphaMod(texture, ToSdlColor(color).a); }

int MirrorOf(const UIPlacement& place) {
    return (place.mirroredX() ? SDL_FLIP_HORIZONTAL : 0) | (place.mirroredY() ? SDL_FLIP_VERTICAL : 0);
}

// The pitch counts pixels, not bytes. With both bits set the picture ends up turned by half a
// turn; the middle row of an odd height stays in place when flipped vertically.
void MirrorPixels(Uint32* pixels, int width, int height, int pitchPixels, int mirror) {
    if (mirror & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < height; ++y) std::reverse(pixels + y * pitchPixels, pixels + y * pitchPixels + width);
    if (mirror & SDL_FLIP_VERTICAL)
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(pixels + y * pitchPixels, pixels + y * pitchPixels + width,
                             pixels + (height - 1 - y) * pitchPixels);
}

void CopyTurned(SDL_Renderer* renderer, SDL_Texture* texture, Vec2 center, Vec2 size, float rotation,
                int screenHeight) {
    // SDL wants the top-left corner: at screen height 600, a centre at y 100 and a height of 40
    // put the top at 480.
    SDL_FRect dst{center.x - size.x * 0.5f, static_cast<float>(screenHeight) - center.y - size.y * 0.5f, size.x,
                  size.y};
    if (Unturned(rotation)) {
        // Only an unscaled copy is rounded; a scaled one is resampled anyway and keeps its exact
        // place.
        if (IsTextureSize(texture, size)) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        return;
    }
    // SDL turns clockwise on its y-down screen, which is the draw list's counter-clockwise mirrored.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -static_cast<double>(rotation), nullptr, SDL_FLIP_NONE);
}

void CopyPlaced(SDL_Renderer* renderer, SDL_Texture* texture, const UIPlacement& place, float x, float y, float w,
                float h, int screenHeight) {
    const Vec2 center = place.ToScreen({x + w * 0.5f, y + h * 0.5f});
    // The sign of the scale is dropped because the texture is already mirrored.
    const Vec2 size{w * std::abs(place.scale.x), h * std::abs(place.scale.y)};
    CopyTurned(renderer, texture, center, size, place.rotation, screenHeight);
}

}  // namespace qv
