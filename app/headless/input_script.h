// The input file of a headless run: one event a line, "FRAME EVENT ARGS", and '#' comments.
//   touch X Y      a touch held at screen pixel (X, Y), origin top-left, until release
//   release        the held touch ends
//   mouse-down X Y the primary mouse button goes down at (X, Y) and stays held
//   mouse-up       the mouse button is released
//   key NAME       a key goes down: escape, left, right, up, down, space, enter, backspace, m, n,
//                  p, r, y or z; shift+NAME with Shift held (shift+z)
//   focus on|off   the app gains or loses the input focus
//   cell I J       a one-frame touch at the world point (I + 0.5, J + 0.5) of the current board
//   tap PATH       a one-frame touch at the centre of the UI element at PATH (Canvas/MenuButton)
//   resize W H     the screen becomes W x H pixels, as when a window is resized or a phone turned
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/input_event.h"

namespace qv {

struct InputScript {
    std::vector<InputEvent> events;  // in frame order; events of one frame in file order
};

// Parses the whole text; on the first bad line returns nullopt with `error` naming that line.
std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& name, std::string& error);

}  // namespace qv
