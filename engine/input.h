// Input state, what one frame sees: written from the input queue (input_queue.h) before each frame.
// Screen pixels: origin bottom-left, y up.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/key.h"
#include "engine/math.h"

namespace qv {

// A field that takes text, as the game tells the frontend while it shows: the frontend shows the
// system's text entry (a phone's keyboard, an input method's window) over it.
struct TextField {
    bool shown = false;
    std::string text;                              // what the field holds now
    float x = 0, y = 0, width = 0, height = 0;     // screen pixels, origin bottom-left
};

struct Input {
    std::vector<Vec2> touches;      // the touch the game follows, when one is down this frame
    bool mouseHeld = false;         // primary mouse button held
    Vec2 mousePosition;
    std::vector<KeyPress> keysDown;  // the keys that went down this frame, in order, each key once
    float wheelSteps = 0;           // mouse wheel notches turned this frame, positive away from the player
    bool quitRequested = false;     // set by the game; the frontend ends the run
    int sleepTimeout = 0;           // -1: never dim the screen
    std::optional<bool> focusChange;  // the app gained (true) or lost (false) the focus this frame
    std::string text;               // the text typed this frame (UTF-8), as the system composed it
    TextField textField;            // set by the game in each frame a field takes text

    int touchCount() const { return static_cast<int>(touches.size()); }
    bool KeyDown(Key key) const {
        return std::any_of(keysDown.begin(), keysDown.end(), [key](const KeyPress& press) { return press.key == key; });
    }

    // Per-frame events are cleared at the end of every frame.
    void ClearFrameEvents() {
        keysDown.clear();
        wheelSteps = 0;
        focusChange.reset();
        text.clear();
    }
};

}  // namespace qv
