// The level list's scrolling, in reference pixels of the list: a finger or the held mouse drags the
// rows, a flick keeps them going and slows to a stop, the mouse wheel steps them, and they never
// go past either end. A press that has not moved past the slop when it ends is a tap.
#pragma once

namespace qv {

class ListScroll {
public:
    static constexpr float kSlop = 30;          // a press moving less than this is still a tap
    static constexpr float kWheelStep = 170;    // one notch of the wheel: about a row
    static constexpr float kFriction = 5;       // a flick's speed falls by e every 1/kFriction s
    static constexpr float kMinFlickSpeed = 60;  // slower than this a flick stops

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

    // Wheel notches, positive away from the player: the list moves towards its top.
    void Wheel(float steps);
    // A flick coasting on.
    void Coast(float frameTime);

private:
    float Clamped(float offset) const;

    float offset_ = 0, maxOffset_ = 0;
    float pressY_ = 0, lastY_ = 0, pressOffset_ = 0;
    float velocity_ = 0;  // reference pixels a second, down the list
    bool pressed_ = false, dragging_ = false;
};

}  // namespace qv
