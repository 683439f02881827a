/*
 * Reduces touches and the mouse to one pointer and finds its phase by comparing this frame with
 * the last.
 */
#include "game/screen/pointer_track.h"

namespace qv {

PointerTrack::Phase PointerTrack::Follow(const Input& input, std::int64_t frame) {
    // lastFrame_ starts at -2, so a first call in frame 0 or later counts as a gap too.
    if (frame != lastFrame_ + 1) {
        down_ = true;  // unknown since: whatever is down now began elsewhere
        own_ = false;
    }
    lastFrame_ = frame;
    const bool down = input.touchCount() > 0 || input.mouseHeld;
    // The mouse wins over a touch; on release the last point is kept.
    if (down) at_ = input.mouseHeld ? input.mousePosition : input.touches.front();
    const bool wasDown = down_;
    down_ = down;
    if (down && !wasDown) {
        own_ = true;
        return Phase::Pressed;
    }
    if (!down && wasDown) {
        const bool own = own_;
        own_ = false;
        return own ? Phase::Released : Phase::Up;
    }
    return down ? Phase::Held : Phase::Up;
}

bool ScreenRectHolds(const RectTransform& rect, Vec2 point) {
    const auto r = rect.ScreenRect();
    return point.x >= r[0] && point.x <= r[0] + r[2] && point.y >= r[1] && point.y <= r[1] + r[3];
}

}  // namespace qv
