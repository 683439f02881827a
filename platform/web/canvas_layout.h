// Where the game stands on the page's canvas. The canvas fills the page at one pixel per device
// pixel, and the game fills the canvas: it has a layout for upright screens and one for screens
// wider than tall (a phone turned sideways, a desktop window).
#pragma once

namespace qv {

struct CanvasLayout {
    int width = 0, height = 0;  // the canvas, in canvas pixels
    float ratio = 1;            // canvas pixels per CSS pixel
    int gameX = 0;              // the game's column: its left edge and width in canvas pixels
    int gameWidth = 0;

    friend bool operator==(const CanvasLayout&, const CanvasLayout&) = default;
};

// The layout of a canvas of `cssWidth` x `cssHeight` CSS pixels on a screen of `devicePixelRatio`.
CanvasLayout LayOutCanvas(double cssWidth, double cssHeight, double devicePixelRatio);

}  // namespace qv
