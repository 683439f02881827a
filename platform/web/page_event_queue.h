// Page events (touch, mouse, keys, visibility) queued between animation frames and handed to the
// game one frame at a time.
//
// A quick tap often begins and ends between two frames, and the game acts on a press that it sees
// in a frame. So each frame takes at most one press or release of each pointer: a press is held
// for at least one frame before its release, and a release shows for one frame before the next
// press.
#pragma once

#include <deque>
#include <vector>

#include "session/input_event.h"

namespace qv {

struct PageEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, MouseDown, MouseMove, MouseUp, Escape, Shown, Hidden };
    Kind kind = Kind::Escape;
    float x = 0, y = 0;  // canvas pixels, origin top-left (the pointer kinds)
};

class PageEventQueue {
public:
    void Push(const PageEvent& event);
    // The next frame's events, taken off the queue, as the game's input events.
    std::vector<InputEvent> TakeFrame();
    bool empty() const { return pending_.empty(); }

private:
    std::deque<PageEvent> pending_;
};

}  // namespace qv
