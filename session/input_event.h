// One input event of a frame, as the game session applies it: the input script's lines and the
// page's events both become these (the README lists what each kind means).
#pragma once

#include <string>

namespace qv {

struct InputEvent {
    enum class Kind { Touch, Release, MouseDown, MouseUp, Escape, Hint, FocusOn, FocusOff, Cell, Tap, Resize };
    int frame = 0;
    Kind kind = Kind::Release;
    float x = 0, y = 0;  // screen pixels (touch, mouse-down)
    int i = 0, j = 0;    // board cell (cell), screen size in pixels (resize)
    std::string path;    // UI element (tap)
    int line = 0;
};

}  // namespace qv
