// One input event of a frame, as the game session applies it: the input script's lines and the
// page's events both become these (the README lists what each kind means).
#pragma once

#include <string>

#include "engine/key.h"

namespace qv {

struct InputEvent {
    enum class Kind { Touch, Release, MouseDown, MouseUp, Key, FocusOn, FocusOff, Cell, Tap, Resize, Wheel, Text };
    int frame = 0;
    Kind kind = Kind::Release;
    float x = 0, y = 0;  // screen pixels (touch, mouse-down)
    int i = 0, j = 0;    // board cell (cell), screen size in pixels (resize)
    std::string path;    // UI element (tap)
    KeyPress key;        // the key going down (key)
    float steps = 0;     // wheel notches, positive away from the player (wheel)
    std::string text;    // the text typed, UTF-8 (text)
    int line = 0;
};

}  // namespace qv
