#include "platform/web/page_event_queue.h"

namespace qv {
namespace {

using Kind = PageEvent::Kind;

enum class Pointer { None, Touch, Mouse };

Pointer PointerOf(Kind kind) {
    switch (kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp: return Pointer::Touch;
        case Kind::MouseDown:
        case Kind::MouseMove:
        case Kind::MouseUp: return Pointer::Mouse;
        default: return Pointer::None;
    }
}

bool IsMove(Kind kind) { return kind == Kind::TouchMove || kind == Kind::MouseMove; }

// A press or a release: what the game must see in a frame of its own.
bool ChangesState(Kind kind) { return PointerOf(kind) != Pointer::None && !IsMove(kind); }

InputEvent ToInputEvent(const PageEvent& event) {
    InputEvent out;
    out.x = event.x;
    out.y = event.y;
    switch (event.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove: out.kind = InputEvent::Kind::Touch; break;
        case Kind::TouchUp: out.kind = InputEvent::Kind::Release; break;
        // The game reads the mouse position while the button is held: a move is a press at the new place.
        case Kind::MouseDown:
        case Kind::MouseMove: out.kind = InputEvent::Kind::MouseDown; break;
        case Kind::MouseUp: out.kind = InputEvent::Kind::MouseUp; break;
        case Kind::Escape: out.kind = InputEvent::Kind::Escape; break;
        case Kind::Shown: out.kind = InputEvent::Kind::FocusOn; break;
        case Kind::Hidden: out.kind = InputEvent::Kind::FocusOff; break;
    }
    return out;
}

}  // namespace

void PageEventQueue::Push(const PageEvent& event) {
    // Only the last place of a moving pointer matters: a long drag between frames stays one event.
    if (IsMove(event.kind) && !pending_.empty() && pending_.back().kind == event.kind) {
        pending_.back() = event;
        return;
    }
    pending_.push_back(event);
}

std::vector<InputEvent> PageEventQueue::TakeFrame() {
    std::vector<InputEvent> frame;
    bool touchChanged = false, mouseChanged = false;
    while (!pending_.empty()) {
        const PageEvent& event = pending_.front();
        if (ChangesState(event.kind)) {
            bool& changed = PointerOf(event.kind) == Pointer::Touch ? touchChanged : mouseChanged;
            if (changed) break;  // the rest waits for the next frame, in order
            changed = true;
        }
        frame.push_back(ToInputEvent(event));
        pending_.pop_front();
    }
    return frame;
}

}  // namespace qv
