#include "game/screen/level_list_scroll.h"

#include <algorithm>
#include <cmath>

namespace qv {

void ListScroll::SetExtent(float contentHeight, float viewHeight) {
    maxOffset_ = std::max(0.0f, contentHeight - viewHeight);
    offset_ = Clamped(offset_);
}

float ListScroll::Clamped(float offset) const { return std::clamp(offset, 0.0f, maxOffset_); }

void ListScroll::ScrollTo(float offset) {
    offset_ = Clamped(offset);
    velocity_ = 0;
}

void ListScroll::Press(float y) {
    pressed_ = true;
    dragging_ = false;
    pressY_ = lastY_ = y;
    pressOffset_ = offset_;
    velocity_ = 0;  // a touch stops a flick
}

void ListScroll::Hold(float y, float frameTime) {
    if (!pressed_) return;
    if (!dragging_ && std::fabs(y - pressY_) >= kSlop) dragging_ = true;
    if (dragging_) {
        // The rows follow the finger: a finger moving up takes the list down.
        offset_ = Clamped(pressOffset_ + (y - pressY_));
        if (frameTime > 0) {
            // Smoothed, so that one uneven frame does not set the flick's speed.
            const float speed = (y - lastY_) / frameTime;
            velocity_ = 0.5f * velocity_ + 0.5f * speed;
        }
    }
    lastY_ = y;
}

bool ListScroll::Release() {
    if (!pressed_) return false;
    pressed_ = false;
    const bool tap = !dragging_;
    dragging_ = false;
    if (tap) velocity_ = 0;
    return tap;
}

void ListScroll::Wheel(float steps) {
    if (steps == 0) return;
    ScrollTo(offset_ - steps * kWheelStep);
}

void ListScroll::Coast(float frameTime) {
    if (pressed_ || velocity_ == 0) return;
    offset_ = Clamped(offset_ + velocity_ * frameTime);
    velocity_ *= std::exp(-kFriction * frameTime);
    if (std::fabs(velocity_) < kMinFlickSpeed || offset_ == 0 || offset_ == maxOffset_) velocity_ = 0;
}

}  // namespace qv
