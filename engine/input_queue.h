// The player's input as every frontend hears it (the window's SDL events, the page's events, the
// headless runner's input script): touches, the mouse, the keys and the focus, queued in
// the order they came, and what each frame sees of them.
//
// The game acts on what it sees in a frame: a press it never saw held is lost, and so is a
// release it never saw. So a frame takes events off the queue in order until one would be the
// second press or release of the same pointer, a second press of the same key or a second focus
// change in that frame; that one and everything after it wait for the next frame. A tap that begins and ends
// between two frames is held in one frame and released in the next; two such taps take four
// frames; nothing is lost and nothing changes order. Moves are never held back, and only a
// pointer's last place before a frame counts.
//
// Screen pixels: origin bottom-left, y up; each frontend converts its own points before pushing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/first_touch.h"
#include "engine/input.h"
#include "engine/math.h"

namespace qv {

class InputQueue {
public:
    void FingerDown(FingerId id, Vec2 at);
    void FingerMove(FingerId id, Vec2 at);
    void FingerUp(FingerId id);
    // The primary mouse button. A press while it is held moves it.
    void MouseDown(Vec2 at);
    void MouseMove(Vec2 at);
    void MouseUp();
    void KeyDown(KeyPress press);
    // The mouse wheel turned by `steps` notches, positive away from the player; a frame sees the
    // sum of the turns taken with it.
    void Wheel(float steps);
    // Only changes are told to the game; the game starts focused. Whatever is held when the focus
    // goes is let go first, since its release will never be heard.
    void Focus(bool focused);
    // Text typed (UTF-8). Text and keys keep their order: text after a key of the frame, or a key
    // after its text, waits for the next frame, so that a Backspace deletes what came before it.
    void Text(std::string text);

    // Takes the next frame's events off the queue and writes what the frame sees into `input`:
    // the touch and the mouse as they stand, and the keys and the focus change taken.
    void TakeFrame(Input& input);
    bool empty() const { return events_.empty(); }

private:
    enum class Pointer { Touch, Mouse };
    struct Event {
        enum class Kind { Press, Move, Release, Key, Focus, Wheel, Text };
        Kind kind = Kind::Key;
        Pointer pointer = Pointer::Touch;
        Vec2 at;             // Press, Move
        bool focused = true;  // Focus
        KeyPress key{};       // Key
        float steps = 0;      // Wheel
        std::string text{};   // Text
    };
    struct PointerState {
        bool held = false;
        Vec2 at;
    };
    // What this frame has taken so far.
    struct Taken {
        bool touch = false, mouse = false;
        std::vector<KeyPress> keys;
        std::optional<bool> focus;
        float wheel = 0;
        std::string text;
    };

    void Push(const Event& event);
    void Follow(FirstTouch::Change change);
    void Press(Pointer pointer, Vec2 at);
    void Release(Pointer pointer);
    bool TakeOne(const Event& event, Taken& taken);

    std::vector<Event> events_;  // a few at a time: taking them off the front stays cheap
    FirstTouch fingers_;
    // The pointers and the focus as they will stand once every queued event is taken, and as the
    // frames have seen them so far.
    PointerState queuedTouch_, queuedMouse_;
    bool queuedFocus_ = true;
    PointerState touch_, mouse_;
};

}  // namespace qv
