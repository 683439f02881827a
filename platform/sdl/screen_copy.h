// Drawing textures where the draw list puts things. The draw list's pixels have their origin at the
// bottom-left, y up; SDL's at the top-left, y down: the flip happens here and nowhere else.
#pragma once

#include <SDL.h>

#include "engine/draw_list.h"

namespace qv {

SDL_Color ToSdlColor(const Color& color);
// A colour's red, green and blue as 0xRRGGBB. Textures are made in their item's colour: SDL's
// software renderer blends an unmodulated texture several times faster than a tinted one.
Uint32 PackedRgb(const Color& color);
// A texture drawn at `color`'s alpha from here on (its colours are its own).
void SetTextureAlpha(SDL_Texture* texture, const Color& color);

// How a UI element is mirrored, as SDL_RendererFlip bits. Textures are made mirrored already: SDL's
// software renderer would otherwise make a flipped copy at every draw.
int MirrorOf(const UIPlacement& place);
// Mirrors 32-bit pixels in place.
void MirrorPixels(Uint32* pixels, int width, int height, int pitchPixels, int mirror);

// A texture over the box of `size` pixels centred at `center` (draw-list pixels), turned by
// `rotation` degrees counter-clockwise. Unturned copies whose box is the texture's own size land
// on whole pixels, so texts and icons stay sharp.
void CopyTurned(SDL_Renderer* renderer, SDL_Texture* texture, Vec2 center, Vec2 size, float rotation,
                int screenHeight);

// A texture, made mirrored as the element is, over a box of a UI element: `x`, `y`, `w`, `h` in the
// element's rectangle (pixels from its lower-left corner, before its scale), moved, scaled and
// turned with the element.
void CopyPlaced(SDL_Renderer* renderer, SDL_Texture* texture, const UIPlacement& place, float x, float y, float w,
                float h, int screenHeight);

}  // namespace qv
