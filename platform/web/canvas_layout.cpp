/*
 * Turns the page's CSS size into a whole-pixel canvas and centres the game's column in it.
 */
#include "platform/web/canvas_layout.h"

#include <algorithm>
#include <cmath>

namespace qv {

CanvasLayout LayOutCanvas(double cssWidth, double cssHeight, double devicePixelRatio) {
    const double ratio = std::max(devicePixelRatio, 0.25);
    CanvasLayout layout;
    layout.width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    layout.height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    layout.ratio = cssWidth > 0 ? static_cast<float>(layout.width / cssWidth) : static_cast<float>(ratio);
    // At 844 x 390 CSS pixels and ratio 3 the canvas is 2532 x 1170, so the column is 658 wide and
    // starts at 937.
    const int widest = std::max(1, static_cast<int>(std::lround(layout.height * kWidestGameAspect)));
    layout.gameWidth = std::min(layout.width, widest);
    layout.gameX = (layout.width - layout.gameWidth) / 2;
    return layout;
}

}  // namespace qv
