/*
 * Turns raw pointer, key, wheel, text and focus calls into one ordered queue, then replays it into
 * Input a frame at a time. The calls from the frontend end in Push, fingers first passing through
 * fingers_, which reduces them to changes of a single touch. Two sets of pointer state are kept:
 * the queued one, updated as events are pushed, and the seen one, updated as TakeFrame takes them.
 * TakeFrame applies events from the front through TakeOne and stops at the first one refused.
 */
#include "engine/input_queue.h"

#include <algorithm>

namespace qv {

using Kind = FirstTouch::Change::Kind;

// Only the newest event can be replaced, so a move never jumps over a press or release: press,
// move A, move B is stored as press, move B.
void InputQueue::Push(const Event& event) {
    // Only the last place of a moving pointer matters: a long drag between frames stays one event.
    if (event.kind == Event::Kind::Move && !events_.empty() && events_.back().kind == Event::Kind::Move &&
        events_.back().pointer == event.pointer) {
        events_.back() = event;
        return;
    }
    events_.push_back(event);
}

// Held is judged by the queued state, not the seen one, since an earlier press or release may
// still be waiting in the queue.
void InputQueue::Press(Pointer pointer, Vec2 at) {
    PointerState& queued = pointer == Pointer::Touch ? queuedTouch_ : queuedMouse_;
    Push({queued.held ? Event::Kind::Move : Event::Kind::Press, pointer, at});
    queued = {true, at};
}

void InputQueue::Release(Pointer pointer) {
    PointerState& queued = pointer == Pointer::Touch ? queuedTouch_ : queuedMouse_;
    // A release with no press before it adds nothing, so presses and releases of a pointer
    // alternate in the queue.
    if (!queued.held) return;
    Push({Event::Kind::Release, pointer, {}});
    queued.held = false;
}

void InputQueue::Follow(FirstTouch::Change change) {
    switch (change.kind) {
        case Kind::Down: Press(Pointer::Touch, change.at); break;
        case Kind::Move:
            Push({Event::Kind::Move, Pointer::Touch, change.at});
            queuedTouch_.at = change.at;
            break;
        case Kind::Up: Release(Pointer::Touch); break;
        case Kind::None: break;
    }
}

void InputQueue::FingerDown(FingerId id, Vec2 at) { Follow(fingers_.Down(id, at)); }
void InputQueue::FingerMove(FingerId id, Vec2 at) { Follow(fingers_.Move(id, at)); }
void InputQueue::FingerUp(FingerId id) { Follow(fingers_.Up(id)); }

void InputQueue::MouseDown(Vec2 at) { Press(Pointer::Mouse, at); }
void InputQueue::MouseUp() { Release(Pointer::Mouse); }
void InputQueue::MouseMove(Vec2 at) {
    Push({Event::Kind::Move, Pointer::Mouse, at});
    queuedMouse_.at = at;
}

void InputQueue::KeyDown(KeyPress press) {
    Event event;
    event.kind = Event::Kind::Key;
    event.key = press;
    Push(event);
}

void InputQueue::Wheel(float steps) {
    Event event;
    event.kind = Event::Kind::Wheel;
    event.steps = steps;
    Push(event);
}

void InputQueue::Text(std::string text) {
    if (text.empty()) return;
    Event event;
    event.kind = Event::Kind::Text;
    event.text = std::move(text);
    Push(event);
}

void InputQueue::Focus(bool focused) {
    if (focused == queuedFocus_) return;
    // The releases go in ahead of the focus event. With a press still waiting, one frame shows the
    // press and the next shows both the release and the lost focus.
    if (!focused) {
        Follow(fingers_.Clear());
        Release(Pointer::Mouse);
    }
    Push({Event::Kind::Focus, Pointer::Touch, {}, focused});
    queuedFocus_ = focused;
}

// False when the event must wait for the next frame: this frame already shows a change of its kind.
bool InputQueue::TakeOne(const Event& event, Taken& taken) {
    const bool touch = event.pointer == Pointer::Touch;
    PointerState& state = touch ? touch_ : mouse_;
    bool& changed = touch ? taken.touch : taken.mouse;
    switch (event.kind) {
        case Event::Kind::Move: state.at = event.at; return true;
        case Event::Kind::Press:
        case Event::Kind::Release:
            if (changed) return false;
            changed = true;
            state.held = event.kind == Event::Kind::Press;
            // A release carries no place, so the pointer stays where it was last seen.
            if (state.held) state.at = event.at;
            return true;
        case Event::Kind::Key:
            if (!taken.text.empty()) return false;
            if (std::any_of(taken.keys.begin(), taken.keys.end(),
                            [&](const KeyPress& press) { return press.key == event.key.key; }))
                return false;
            taken.keys.push_back(event.key);
            return true;
        case Event::Kind::Focus:
            if (taken.focus) return false;
            taken.focus = event.focused;
            return true;
        case Event::Kind::Wheel: taken.wheel += event.steps; return true;
        case Event::Kind::Text:
            if (!taken.keys.empty()) return false;
            taken.text += event.text;
            return true;
    }
    return true;
}

void InputQueue::TakeFrame(Input& input) {
    // With nothing taken yet TakeOne accepts any event, so each call on a filled queue takes at
    // least one.
    Taken taken;
    std::size_t used = 0;
    while (used < events_.size() && TakeOne(events_[used], taken)) ++used;
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(used));
    input.touches.clear();
    if (touch_.held) input.touches.push_back(touch_.at);
    input.mouseHeld = mouse_.held;
    input.mousePosition = mouse_.at;
    // Keys and text are appended, so Input::ClearFrameEvents must run between calls or the
    // previous frame's would be seen again.
    input.keysDown.insert(input.keysDown.end(), taken.keys.begin(), taken.keys.end());
    if (taken.focus) input.focusChange = taken.focus;
    input.wheelSteps = taken.wheel;
    input.text += taken.text;
}

}  // namespace qv
