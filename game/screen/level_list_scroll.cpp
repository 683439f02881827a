/*
 * Turns the height of a pointer over time into a list offset kept between zero and the furthest
 * scroll. Press notes the starting height and offset, Hold places the list by the distance from
 * that start, and Release turns the recent samples into a velocity that Coast spends frame by
 * frame. Until SetExtent gives a positive range, the list cannot move.
 */
#include "game/screen/level_list_scroll.h"

#include <algorithm>
#include <cmath>

namespace qv {

void ListScroll::SetExtent(float contentHeight, float viewHeight) {
    // Content of 1000 in a view of 800 leaves 200 to scroll; content shorter than the view leaves
    // 0.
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
    // Read before the velocity is cleared below, since Release needs it to refuse the tap.
    stoppedFlick_ = velocity_ != 0;
    pressY_ = y;
    pressOffset_ = offset_;
    velocity_ = 0;  // a touch stops a flick
    pressTime_ = 0;
    sampleCount_ = 0;
    Record(y);
}

void ListScroll::Hold(float y, float frameTime) {
    if (!pressed_) return;
    pressTime_ += frameTime;
    Record(y);
    if (!dragging_ && std::fabs(y - pressY_) >= kSlop) dragging_ = true;
    // The rows follow the finger: a finger moving up takes the list down.
    if (dragging_) offset_ = Clamped(pressOffset_ + (y - pressY_));
}

void ListScroll::Record(float y) {
    // When full, the oldest sample makes way and the rest stay in time order, which FingerSpeed
    // relies on.
    if (sampleCount_ == samples_.size()) {
        std::move(samples_.begin() + 1, samples_.end(), samples_.begin());
        --sampleCount_;
    }
    samples_[sampleCount_++] = {pressTime_, y};
}

// Over the window rather than the last frame: a frame in which no move arrived, or two did, does
// not set the flick's speed.
float ListScroll::FingerSpeed() const {
    if (sampleCount_ < 2) return 0;
    const Sample& last = samples_[sampleCount_ - 1];
    std::size_t first = sampleCount_ - 1;
    while (first > 0 && last.time - samples_[first - 1].time <= kVelocityWindow) --first;
    const float span = last.time - samples_[first].time;
    // Samples can share one time when frames take no time, so a zero span gives no speed instead
    // of a division by zero.
    return span > 0 ? (last.y - samples_[first].y) / span : 0.0f;
}

bool ListScroll::Release() {
    if (!pressed_) return false;
    pressed_ = false;
    const bool tap = !dragging_ && !stoppedFlick_;
    if (dragging_) {
        velocity_ = FingerSpeed();
        if (std::fabs(velocity_) < kMinFlickSpeed) velocity_ = 0;
    }
    dragging_ = false;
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
    // Reaching either end drops the speed, so coasting() turns false there.
    if (std::fabs(velocity_) < kMinFlickSpeed || offset_ == 0 || offset_ == maxOffset_) velocity_ = 0;
}

}  // namespace qv
