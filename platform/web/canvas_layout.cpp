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
    // The game lays itself out for any shape (a screen wider than tall takes its landscape
    // layout), so it takes the whole canvas.
    layout.gameWidth = layout.width;
    layout.gameX = 0;
    return layout;
}

}  // namespace qv
