// Draws the world's shapes and the UI's pictures: coverage masks made once per size and colour,
// kept as textures.
#pragma once

#include <SDL.h>

#include <compare>
#include <string>

#include "engine/draw_list.h"
#include "platform/raster/mask.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/warnings.h"

namespace qv {

class MaskPainter {
public:
    explicit MaskPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    void DrawShape(const ShapeItem& shape, int screenHeight);
    void DrawImage(const ImageItem& image, float uiScale, int screenHeight);
    void EndFrame() { masks_.EndFrame(kKeepFrames); }
    void Clear() { masks_.Clear(); }
    size_t cachedTextures() const { return masks_.size(); }

private:
    static constexpr std::int64_t kKeepFrames = 120;

    // A mesh's shape at a size and a sub-pixel offset (both in quarter pixels), or a picture at a
    // size in pixels (offset unused), in a colour.
    struct MaskKey {
        int mesh;
        std::string picture;
        int width, height, offsetX, offsetY;
        Uint32 rgb;
        int mirror;
        auto operator<=>(const MaskKey&) const = default;
    };

    void DrawShapeOnPixels(const ShapeItem& shape, int screenHeight);
    void DrawShapeTurned(const ShapeItem& shape, int screenHeight);
    void FillQuad(const ShapeItem& shape, int screenHeight);
    void FillBox(Vec2 center, Vec2 size, float rotation, const Color& color, int screenHeight);
    void FillPolygon(const std::array<Vec2, 4>& corners, const Color& color, int screenHeight);
    const CachedTexture& Picture(const MaskKey& key, float uiScale);

    SDL_Renderer* renderer_;
    TextureCache<MaskKey> masks_;
    OnceWarnings warnings_;
};

// A texture of colour `rgb` (0xRRGGBB) whose alpha is the mask's coverage, mirrored by `mirror`
// (SDL_RendererFlip bits).
CachedTexture MaskTexture(SDL_Renderer* renderer, const raster::Mask& mask, Uint32 rgb, int mirror = 0);

}  // namespace qv
