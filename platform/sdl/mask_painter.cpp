/*
 * Draws meshes, plain boxes and named pictures through an SDL renderer. DrawShape sends quads to
 * the rectangle and polygon fills, and other meshes to one of two mask paths, chosen by size and
 * turn; DrawImage draws a named picture from a mask, or a box when there is none. The mask paths
 * describe the wanted pixels in a MaskKey and let the cache call MaskTexture for a key it lacks. A
 * colour's red, green and blue are part of the key and the pixels, but its alpha is not, so it is
 * set on the texture before each copy.
 */
#include "platform/sdl/mask_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/raster/pictures.h"
#include "platform/raster/shapes.h"
#include "platform/sdl/screen_copy.h"

namespace qv {

namespace {

// Masks are made at most this wide; larger shapes are drawn from a scaled-up mask.
constexpr float kMaxMaskSide = 1024;

// Rounds to the nearest quarter pixel, so sizes that differ by less can share one mask: 10.3 gives
// 41, which stands for 10.25.
int Quarters(float pixels) { return static_cast<int>(std::lround(pixels * 4)); }

// A whole pixel and the quarters of a pixel past it.
struct PixelEdge {
    int pixel, quarters;
    // Rounding down, not towards zero, keeps the quarters non-negative left of or above the
    // screen: -0.3 becomes pixel -1 and 3 quarters.
    explicit PixelEdge(float position) {
        pixel = static_cast<int>(std::floor(position));
        quarters = Quarters(position - static_cast<float>(pixel));
        // A remainder close to 1 rounds up to four quarters and is carried, so quarters stays in 0
        // .. 3: 4.9 becomes pixel 5 and 0 quarters.
        if (quarters == 4) ++pixel, quarters = 0;
    }
};

// Whole turns in either direction count as unturned, such as 720 or -360.
bool Unturned(float degrees) { return std::fmod(degrees, 360.0f) == 0.0f; }

// Discs and rings look the same at any turn, unless stretched into ellipses.
bool TurnMatters(const ShapeItem& shape) {
    if (Unturned(shape.rotation)) return false;
    if (shape.mesh == Mesh::Disc || shape.mesh == Mesh::Ring) return shape.size.x != shape.size.y;
    return true;
}

}  // namespace

// An empty mask or a failed SDL_CreateTexture gives a result with no texture; the drawing methods
// test for that and draw nothing.
CachedTexture MaskTexture(SDL_Renderer* renderer, const raster::Mask& mask, Uint32 rgb, int mirror) {
    CachedTexture result;
    result.width = mask.width();
    result.height = mask.height();
    if (mask.width() <= 0 || mask.height() <= 0) return result;
    std::vector<Uint32> pixels(mask.alpha().size());
    // Clear pixels get the colour too, with alpha 0, so that linear filtering does not mix a
    // foreign colour into the edges. Coverage 0x80 in 0xFF0000 becomes 0x80FF0000.
    std::transform(mask.alpha().begin(), mask.alpha().end(), pixels.begin(),
                   [rgb](std::uint8_t a) { return (static_cast<Uint32>(a) << 24) | rgb; });
    MirrorPixels(pixels.data(), mask.width(), mask.height(), mask.width(), mirror);
    result.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           mask.width(), mask.height()));
    if (!result.texture) return result;
    // The pitch is in bytes, four for each ARGB pixel.
    SDL_UpdateTexture(result.texture.get(), nullptr, pixels.data(), mask.width() * 4);
    SDL_SetTextureBlendMode(result.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(result.texture.get(), SDL_ScaleModeLinear);
    return result;
}

void MaskPainter::DrawShape(const ShapeItem& shape, int screenHeight) {
    if (shape.mesh == Mesh::Quad) return FillQuad(shape, screenHeight);
    const bool large = std::max(shape.size.x, shape.size.y) > kMaxMaskSide;
    // A very large shape takes this path even when upright, because only this path can scale its
    // mask.
    if (large || TurnMatters(shape)) return DrawShapeTurned(shape, screenHeight);
    DrawShapeOnPixels(shape, screenHeight);
}

// The mask is made for the shape's exact place between pixels and copied pixel for pixel, so that
// a ring drawn over a disc stays centred on it whatever their sizes.
void MaskPainter::DrawShapeOnPixels(const ShapeItem& shape, int screenHeight) {
    const PixelEdge left(shape.center.x - shape.size.x * 0.5f);
    // The draw list's y points up, so the top edge is measured down from the screen's height: at
    // height 600, a centre at 100 and a size of 20 give 600 - 100 - 10 = 490.
    const PixelEdge top(static_cast<float>(screenHeight) - shape.center.y - shape.size.y * 0.5f);
    const MaskKey key{static_cast<int>(shape.mesh), {}, Quarters(shape.size.x), Quarters(shape.size.y),
                      left.quarters, top.quarters, PackedRgb(shape.color), 0};
    // The maker works from the key's rounded values, not from the shape, so the mask is the same
    // whichever shape with this key comes first.
    const CachedTexture& texture = masks_.Get(key, [&] {
        // One clear pixel on every side keeps the anti-aliased edge whole.
        const float x0 = 1 + static_cast<float>(key.offsetX) / 4, y0 = 1 + static_cast<float>(key.offsetY) / 4;
        const float x1 = x0 + static_cast<float>(key.width) / 4, y1 = y0 + static_cast<float>(key.height) / 4;
        // Rounding up and adding one leaves the last column and row clear. A width of 10.5 at
        // offset 0.25 runs from 1.25 to 11.75, so the mask is 13 wide and column 12 stays empty.
        const int width = static_cast<int>(std::ceil(x1)) + 1, height = static_cast<int>(std::ceil(y1)) + 1;
        return MaskTexture(renderer_, raster::ShapeMask(shape.mesh, {x0, y0, x1, y1}, width, height), key.rgb);
    });
    if (!texture.texture) return;
    SetTextureAlpha(texture.texture.get(), shape.color);
    // Stepping back one pixel makes up for the clear border: the mask's pixel 1 lands on the
    // shape's first pixel. The size is the texture's own, so nothing is resampled.
    const SDL_Rect dst{left.pixel - 1, top.pixel - 1, texture.width, texture.height};
    SDL_RenderCopy(renderer_, texture.texture.get(), nullptr, &dst);
}

// Turned or very large shapes: a mask with a clear margin, drawn scaled and turned with smoothing.
void MaskPainter::DrawShapeTurned(const ShapeItem& shape, int screenHeight) {
    // Shrinks the longer side to kMaxMaskSide and never enlarges: 2048 gives 0.5, while 300 keeps
    // 1.
    const float k = std::min(1.0f, kMaxMaskSide / std::max(shape.size.x, shape.size.y));
    // The offsets of -1 cannot occur in DrawShapeOnPixels, where they are 0 .. 3, so masks with
    // these different margins never share a key.
    const MaskKey key{static_cast<int>(shape.mesh), {}, Quarters(shape.size.x * k), Quarters(shape.size.y * k), -1,
                      -1, PackedRgb(shape.color), 0};
    const CachedTexture& texture = masks_.Get(key, [&] {
        const float w = static_cast<float>(key.width) / 4, h = static_cast<float>(key.height) / 4;
        const int width = static_cast<int>(std::ceil(w)) + 2, height = static_cast<int>(std::ceil(h)) + 2;
        // The shape sits in the middle of its mask, so turning the texture about its centre turns
        // the shape about its own. A width of 10.5 gets a mask of 13 and starts at 1.25.
        const float x0 = (static_cast<float>(width) - w) * 0.5f, y0 = (static_cast<float>(height) - h) * 0.5f;
        return MaskTexture(renderer_, raster::ShapeMask(shape.mesh, {x0, y0, x0 + w, y0 + h}, width, height), key.rgb);
    });
    if (!texture.texture) return;
    SetTextureAlpha(texture.texture.get(), shape.color);
    // The texture's size includes the margin, so dividing it by k restores the shape's scale and
    // widens the margin with it.
    const Vec2 size{static_cast<float>(texture.width) / k, static_cast<float>(texture.height) / k};
    CopyTurned(renderer_, texture.texture.get(), shape.center, size, shape.rotation, screenHeight);
}

void MaskPainter::FillQuad(const ShapeItem& shape, int screenHeight) {
    FillBox(shape.center, shape.size, shape.rotation, shape.color, screenHeight);
}

// Quads and plain rectangles: most are upright (backgrounds, panels) and take a plain rectangle
// fill, clipped to the screen, many times faster than triangles in the software renderer.
void MaskPainter::FillBox(Vec2 center, Vec2 size, float rotation, const Color& color, int screenHeight) {
    const float quarterTurns = rotation / 90.0f;
    // Only whole quarter turns leave the sides parallel to the screen's: 45 degrees is 0.5 and
    // becomes a polygon, 90 is 1 and stays a rectangle.
    if (quarterTurns != std::round(quarterTurns)) {
        UIPlacement box;  // the box turned about its centre
        box.pivot = center;
        box.pivotOffset = {size.x * 0.5f, size.y * 0.5f};
        box.size = size;
        box.rotation = rotation;
        return FillPolygon(box.Corners(), color, screenHeight);
    }
    // An odd number of quarter turns, either way, exchanges the sides: 100 x 20 at 90 or -90
    // degrees covers 20 x 100 about the same centre.
    if (static_cast<long>(std::abs(quarterTurns)) % 2 == 1) std::swap(size.x, size.y);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const float top = static_cast<float>(screenHeight) - center.y - size.y * 0.5f;
    const float x0 = std::max(0.0f, center.x - size.x * 0.5f), x1 = std::min(static_cast<float>(width), center.x + size.x * 0.5f);
    const float y0 = std::max(0.0f, top), y1 = std::min(static_cast<float>(height), top + size.y);
    // A box wholly off the screen, or without area, has nothing left after clipping.
    if (!(x1 > x0) || !(y1 > y0)) return;
    const SDL_Color c = ToSdlColor(color);
    // An opaque fill replaces what is under it: the same picture, without blending each pixel.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRectF(renderer_, &rect);
    // FillPolygon's untextured triangles take the renderer's blend mode, so an opaque fill must
    // not leave blending switched off.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The corners must follow the outline in order, since the two triangles share the diagonal from
// corner 0 to corner 2.
void MaskPainter::FillPolygon(const std::array<Vec2, 4>& corners, const Color& color, int screenHeight) {
    const SDL_Color tint = ToSdlColor(color);
    SDL_Vertex vertices[4];
    for (size_t k = 0; k < 4; ++k)
        vertices[k] = {{corners[k].x, static_cast<float>(screenHeight) - corners[k].y}, tint, {0, 0}};
    static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kTriangles, 6);
}

void MaskPainter::DrawImage(const ImageItem& image, float uiScale, int screenHeight) {
    const UIPlacement& place = image.place;
    const raster::Picture* picture = image.sprite.empty() ? nullptr : raster::FindPicture(image.sprite);
    // An empty sprite name means a plain rectangle and draws without a warning; an unknown name
    // draws the same way but is reported.
    if (!picture) {
        if (!image.sprite.empty())
            warnings_.Warn("no picture is named \"" + image.sprite + "\"; it is drawn as a plain rectangle");
        // A negative scale mirrors the element, so its absolute value is needed for a size.
        const Vec2 size{place.size.x * std::abs(place.scale.x), place.size.y * std::abs(place.scale.y)};
        return FillBox(place.ToScreen({place.size.x * 0.5f, place.size.y * 0.5f}), size, place.rotation, image.color,
                       screenHeight);
    }
    // Made at the size it is shown, so its edges stay sharp.
    const Vec2 shown{place.size.x * std::abs(place.scale.x), place.size.y * std::abs(place.scale.y)};
    const float k = std::min(1.0f, kMaxMaskSide / std::max(shown.x, shown.y));
    // At least one pixel, since a side of 0.3 would round to 0 and MaskTexture would return no
    // texture.
    const int width = std::max(1, static_cast<int>(std::lround(shown.x * k)));
    const int height = std::max(1, static_cast<int>(std::lround(shown.y * k)));
    // The mirroring belongs to the key because it is applied to the pixels themselves. The -1
    // stands where shapes have their mesh.
    const MaskKey key{-1, image.sprite, width, height, 0, 0, PackedRgb(image.color), MirrorOf(place)};
    const CachedTexture& texture = Picture(key, uiScale * std::abs(place.scale.y) * k);
    if (!texture.texture) return;
    SetTextureAlpha(texture.texture.get(), image.color);
    const Vec2 center = place.ToScreen({place.size.x * 0.5f, place.size.y * 0.5f});
    // With k at 1 this is exactly the texture's size, which lets CopyTurned put an unturned
    // picture on whole pixels.
    const Vec2 size{static_cast<float>(width) / k, static_cast<float>(height) / k};
    CopyTurned(renderer_, texture.texture.get(), center, size, place.rotation, screenHeight);
}

const CachedTexture& MaskPainter::Picture(const MaskKey& key, float uiScale) {
    return masks_.Get(key, [&] {
        raster::Mask mask(key.width, key.height);
        // The lookup is not tested here: DrawImage calls this only after finding a picture of the
        // same name.
        raster::FindPicture(key.picture)->draw(mask, uiScale);
        return MaskTexture(renderer_, mask, key.rgb, key.mirror);
    });
}

}  // namespace qv
