// Drawing textures where the draw list puts things. The draw list's pixels have their origin at the
// bottom-left, y up; SDL's at the top-left, y down: the flip happens here and nowhere else.
#pragma once

#include <SDL.h>

#include "engine/draw_list.h"

namespace qv {

SDL_Color ToSdlColor(const Color& color);
// A white texture drawn in `color` from here on.
void TintTexture(SDL_Texture* texture, const Color& color);

// A texture over the box of `size` pixels centred at `center` (draw-list pixels), turned by
// `rotation` degrees counter-clockwise, mirrored by `flip` before the turn. Unturned copies whose
// box is the texture's own size land on whole pixels, so texts and icons stay sharp.
void CopyTurned(SDL_Renderer* renderer, SDL_Texture* texture, Vec2 center, Vec2 size, float rotation,
                SDL_RendererFlip flip, int screenHeight);

// A texture over a box of a UI element: `x`, `y`, `w`, `h` in the element's rectangle (pixels from
// its lower-left corner, before its scale), moved, scaled, mirrored and turned with the element.
void CopyPlaced(SDL_Renderer* renderer, SDL_Texture* texture, const UIPlacement& place, float x, float y, float w,
                float h, int screenHeight);

}  // namespace qv
