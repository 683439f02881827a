// The level list's scrolling, in reference pixels of the list: a finger or the held mouse drags the
// rows, a flick keeps them going and slows to a stop as a phone's list does, the mouse wheel steps
// them, and they never go past either end. A press that has not moved past the slop when it ends
// is a tap, unless it came down on a coasting list: that press only stops it.
#pragma once

#include <array>
#include <cstddef>

namespace qv {

class ListScroll {
public:
    static constexpr float kSlop = 30;          // a press moving less than this is still a tap
    static constexpr float kWheelStep = 170;    // one notch of the wheel: about a row
    // A flick's speed falls by e every 1/kFriction s, so it coasts speed / kFriction: half a
    // second's worth, as on a phone.
    static constexpr float kFriction = 2;
    static constexpr float kMinFlickSpeed = 60;     // slower than this a flick stops
    static constexpr float kVelocityWindow = 0.1f;  // a flick's speed is the finger's over its last tenth of a second

    // How far the rows may go: the list's content and its visible height.
    void SetExtent(float contentHeight, float viewHeight);
    float offset() const { return offset_; }  // 0: the first row at the top; grows down the list
    float maxOffset() const { return maxOffset_; }
    void ScrollTo(float offset);

    // The pointer at height `y` (reference pixels, up is positive) pressed, held or let go.
    void Press(float y);
    void Hold(float y, float frameTime);
    // True when the press ended as a tap.
    bool Release();
    bool pressed() const { return pressed_; }
    bool dragging() const { return dragging_; }
    bool coasting() const { return velocity_ != 0; }
    float velocity() const { return velocity_; }

    // Wheel notches, positive away from the player: the list moves towards its top.
    void Wheel(float steps);
    // A flick coasting on.
    void Coast(float frameTime);

private:
    float Clamped(float offset) const;
    // Where the finger was, and when, over the last frames of the press.
    struct Sample {
        float time = 0, y = 0;
    };
    void Record(float y);
    float FingerSpeed() const;

    float offset_ = 0, maxOffset_ = 0;
    float pressY_ = 0, pressOffset_ = 0;
    float velocity_ = 0;  // reference pixels a second, down the list
    bool pressed_ = false, dragging_ = false;
    bool stoppedFlick_ = false;  // this press came down on a coasting list
    float pressTime_ = 0;        // seconds since the press
    std::array<Sample, 16> samples_{};
    std::size_t sampleCount_ = 0;  // the newest last, at most samples_.size()
};

}  // namespace qv
