// Where the game stands on the page's canvas. The canvas fills the page at one pixel per device
// pixel; the game is laid out for a portrait screen, so on a screen wider than its design shape
// (a phone turned sideways, a desktop window) it takes a portrait column in the middle and the
// background fills the rest.
#pragma once

namespace qv {

// The widest shape the game is shown at: the 9 x 16 of its reference layout.
inline constexpr double kWidestGameAspect = 9.0 / 16.0;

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
