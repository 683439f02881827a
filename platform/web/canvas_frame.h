// One frame's draw list, handed to the page's Canvas 2D rasteriser (js/canvas.js) in a single call.
//
// The list is packed into numbers and one UTF-8 text blob. A frame whose packing equals the last
// one drawn is not drawn again, so a game at rest costs the page almost nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/web/canvas_layout.h"
#include "platform/web/picture_cache.h"

namespace qv {

// Record kinds and sizes; js/canvas.js reads the same layout.
enum class CanvasRecord { Shape = 0, Text = 1, Image = 2 };

struct CanvasFrame {
    std::vector<float> numbers;
    std::string texts;
    friend bool operator==(const CanvasFrame&, const CanvasFrame&) = default;
};

// Packs `list`, drawn in the game's column of `layout`; pictures it shows are made and sent to
// the page on first use.
CanvasFrame PackFrame(const DrawList& list, const CanvasLayout& layout, PictureCache& pictures);

class CanvasPresenter {
public:
    // Draws `list` unless the page already shows exactly this frame; answers whether it drew.
    bool Present(const DrawList& list, const CanvasLayout& layout);
    // Draws the next frame even when it is unchanged (the page asked: a font arrived, say).
    void Invalidate() { drawn_ = false; }

private:
    PictureCache pictures_;
    CanvasFrame last_;
    bool drawn_ = false;
};

}  // namespace qv
