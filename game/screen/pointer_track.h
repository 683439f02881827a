// The touch or the primary mouse button as one pointer, followed from frame to frame by a control
// that hit-tests itself: whether a press begins or ends in this frame, and where the pointer is.
// A pointer already down when the following begins, or after frames in which it was not followed
// (the control was hidden), is held over from elsewhere and is no press of this control.
#pragma once

#include <cstdint>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace qv {

class PointerTrack {
public:
    enum class Phase { Up, Pressed, Held, Released };

    // Called once a frame with the frame's input and number.
    Phase Follow(const Input& input, std::int64_t frame);
    Vec2 at() const { return at_; }  // screen pixels, the last place it was down
    // Down since a press this track saw begin.
    bool ownPress() const { return own_; }

private:
    Vec2 at_;
    bool down_ = true;
    bool own_ = false;
    std::int64_t lastFrame_ = -2;
};

// Whether the element's rectangle on screen holds `point` (screen pixels), edges included.
bool ScreenRectHolds(const RectTransform& rect, Vec2 point);

}  // namespace qv
