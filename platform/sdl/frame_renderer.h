// Rasterises a draw list with an SDL renderer: a window's, or an offscreen surface's.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/draw_list.h"
#include "platform/sdl/mask_painter.h"
#include "platform/sdl/text_painter.h"

namespace qv {

class FrameRenderer {
public:
    // `assetsDir` holds fonts/; see ok() and error().
    FrameRenderer(SDL_Renderer* renderer, const std::string& assetsDir);

    bool ok() const { return texts_.ok(); }
    const std::string& error() const { return texts_.error(); }

    // Clears to the list's background and draws its items; presenting is the caller's.
    void Draw(const DrawList& list);
    // Forgets every texture, for a renderer that has lost them.
    void DropTextures();
    size_t cachedTextures() const { return masks_.cachedTextures() + texts_.cachedTextures(); }

private:
    SDL_Renderer* renderer_;
    MaskPainter masks_;
    TextPainter texts_;
};

}  // namespace qv
