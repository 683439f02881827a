// Input state, what one frame sees: written from the input queue (input_queue.h) before each frame.
// Screen pixels: origin bottom-left, y up.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"

namespace qv {

struct Input {
    std::vector<Vec2> touches;      // the touch the game follows, when one is down this frame
    bool mouseHeld = false;         // primary mouse button held
    Vec2 mousePosition;
    bool escapeDown = false;        // the Escape key went down this frame
    bool hintDown = false;          // the H key (a hint) went down this frame
    bool quitRequested = false;     // set by the game; the frontend ends the run
    int sleepTimeout = 0;           // -1: never dim the screen
    std::optional<bool> focusChange;  // the app gained (true) or lost (false) the focus this frame

    int touchCount() const { return static_cast<int>(touches.size()); }

    // Per-frame events are cleared at the end of every frame.
    void ClearFrameEvents() {
        escapeDown = false;
        hintDown = false;
        focusChange.reset();
    }
};

}  // namespace qv
