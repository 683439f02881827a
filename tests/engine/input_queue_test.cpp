// What each frame sees of the events queued before it: taps shorter than a frame, several taps
// between two frames, moves, the first finger, the keys and the focus.
#include "engine/input_queue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// One event as a frontend pushes it.
struct Push {
    // Decides which of the fields below Apply reads; the others keep their defaults. The helper
    // functions fill the fields by position, so a field added anywhere but at the end shifts their
    // values.
    enum class Op { Down, Move, Up, MouseDown, MouseMove, MouseUp, Key, Focus, Wheel } op;
    int finger = 0;
    Vec2 at{};
    bool focused = true;
    KeyPress key{};
    float steps = 0;
};

Push Down(int finger, Vec2 at) { return {Push::Op::Down, finger, at}; }
Push Move(int finger, Vec2 at) { return {Push::Op::Move, finger, at}; }
Push Up(int finger) { return {Push::Op::Up, finger}; }
Push MouseDown(Vec2 at) { return {Push::Op::MouseDown, 0, at}; }
Push MouseMove(Vec2 at) { return {Push::Op::MouseMove, 0, at}; }
Push MouseUp() { return {Push::Op::MouseUp}; }
// The focus flag comes before the key in Push, so its default has to be spelled out to reach the
// key by position.
Push KeyDown(Key key, bool shift = false) { return {Push::Op::Key, 0, {}, true, {key, shift}}; }
const Push kEscape = KeyDown(Key::Escape);
Push Wheel(float steps) { return {Push::Op::Wheel, 0, {}, true, {}, steps}; }
const Push kFocusOn{Push::Op::Focus, 0, {}, true};
const Push kFocusOff{Push::Op::Focus, 0, {}, false};

// Carries one scripted event to the queue call of the same kind. Every finger gets the same first
// part in its FingerId, so two fingers differ only by the number in the push.
void Apply(InputQueue& queue, const Push& push) {
    const FingerId finger{1, push.finger};
    switch (push.op) {
        case Push::Op::Down: queue.FingerDown(finger, push.at); break;
        case Push::Op::Move: queue.FingerMove(finger, push.at); break;
        case Push::Op::Up: queue.FingerUp(finger); break;
        case Push::Op::MouseDown: queue.MouseDown(push.at); break;
        case Push::Op::MouseMove: queue.MouseMove(push.at); break;
        case Push::Op::MouseUp: queue.MouseUp(); break;
        case Push::Op::Key: queue.KeyDown(push.key); break;
        case Push::Op::Focus: queue.Focus(push.focused); break;
        case Push::Op::Wheel: queue.Wheel(push.steps); break;
    }
}

// What one frame sees: the touch and the held mouse button with their places, the keys, a focus
// change.
struct Seen {
    // Empty means that no finger is held, or for the mouse below that its button is up, which is
    // not the same as being held at (0, 0).
    std::optional<Vec2> touch;
    std::optional<Vec2> mouse;
    std::vector<KeyPress> keys;
    std::optional<bool> focus;
    float wheel = 0;
    // Compares every field, so a frame that shows something extra fails just as one that misses
    // something.
    friend bool operator==(const Seen&, const Seen&) = default;

    // Each of these returns a changed copy, so expectations chain: Saw().Touch(a).Mouse(b) starts
    // from nothing held and adds both.
    Seen Touch(Vec2 at) const { return With([at](Seen& s) { s.touch = at; }); }
    Seen Mouse(Vec2 at) const { return With([at](Seen& s) { s.mouse = at; }); }
    Seen Keys(std::vector<KeyPress> pressed) const { return With([&](Seen& s) { s.keys = pressed; }); }
    Seen Escape() const { return Keys({{Key::Escape}}); }
    Seen Focus(bool on) const { return With([on](Seen& s) { s.focus = on; }); }
    Seen Wheel(float steps) const { return With([steps](Seen& s) { s.wheel = steps; }); }

private:
    template <class F>
    Seen With(F change) const {
        Seen s = *this;
        change(s);
        return s;
    }
};
// Nothing held, no key, no focus change: add to it what a frame sees.
Seen Saw() { return {}; }

// Each key brings its own leading space, so Show can append the result directly and an empty list
// adds nothing.
std::string KeysShown(const std::vector<KeyPress>& keys) {
    std::string shown;
    for (const KeyPress& press : keys) shown += std::string(press.shift ? " shift+" : " ") + std::string(KeyName(press.key));
    return shown;
}

std::string Show(const Seen& s) {
    // A dash stands for nothing held, so it cannot be mistaken for a place.
    auto point = [](const std::optional<Vec2>& p) {
        return p ? "(" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")" : std::string("-");
    };
    return "touch " + point(s.touch) + " mouse " + point(s.mouse) + KeysShown(s.keys) +
           (s.focus ? (*s.focus ? " focus on" : " focus off") : "") +
           (s.wheel != 0 ? " wheel " + std::to_string(s.wheel) : "");
}

// Reduces the input to what the cases compare. It takes just the first touch, so a further finger
// in the list would not show here, and it reads the mouse position only while the button is held,
// because a place left over from an earlier press is no part of what the cases expect.
Seen Look(const Input& input) {
    Seen seen;
    if (!input.touches.empty()) seen.touch = input.touches.front();
    if (input.mouseHeld) seen.mouse = input.mousePosition;
    seen.keys = input.keysDown;
    seen.focus = input.focusChange;
    seen.wheel = input.wheelSteps;
    return seen;
}

// The pushes are applied first and the result is checked after one TakeFrame; a frame without
// pushes shows what earlier events still have to tell.
struct Frame {
    std::vector<Push> before;  // pushed since the last frame
    Seen seen;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
};

// Three different places, so that a result shows which event it came from.
constexpr Vec2 a{10, 20}, b{30, 40}, c{50, 60};

// A frame takes waiting events in order and stops at the first one that would hide something it
// already has to show; that one and those behind it wait. With Down(1, a), Up(1), Down(2, b),
// Up(2) pushed at once, four frames see a, nothing, b, nothing. With Z, Left, shift+Z, Space the
// first frame shows Z and Left and stops at the second Z, and Space waits behind it to keep the
// order. Moves and wheel turns merge instead: the last place counts, and the turns add up.
const Case kCases[] = {
    {"a press and release within one frame is held for that frame and released in the next",
     {{{Down(1, a), Up(1)}, Saw().Touch(a)}, {{}, Saw()}, {{}, Saw()}}},
    {"two taps within one frame each show, in order",
     {{{Down(1, a), Up(1), Down(2, b), Up(2)}, Saw().Touch(a)}, {{}, Saw()}, {{}, Saw().Touch(b)}, {{}, Saw()}}},
    {"a lift and a new press between two frames: the release shows first",
     {{{Down(1, a)}, Saw().Touch(a)}, {{Up(1), Down(2, b)}, Saw()}, {{}, Saw().Touch(b)}}},
    {"a move while held follows the finger, its last place only",
     {{{Down(1, a)}, Saw().Touch(a)}, {{Move(1, b), Move(1, c)}, Saw().Touch(c)}, {{}, Saw().Touch(c)}, {{Up(1)}, Saw()}}},
    {"a press that moves before its frame shows where it is now",
     {{{Down(1, a), Move(1, b)}, Saw().Touch(b)}}},
    {"a tap that moves before its release shows its last place",
     {{{Down(1, a), Move(1, b), Up(1)}, Saw().Touch(b)}, {{}, Saw()}}},
    {"a second finger is not the touch until the first lifts",
     {{{Down(1, a), Down(2, b)}, Saw().Touch(a)},
      {{Move(2, c)}, Saw().Touch(a)},
      {{Up(1)}, Saw().Touch(c)},
      {{Up(2)}, Saw()}}},
    {"a finger said to come down again has moved; a lift never heard of is nothing",
     {{{Down(1, a), Down(1, b), Up(7)}, Saw().Touch(b)}, {{Up(1), Up(1)}, Saw()}, {{}, Saw()}}},
    {"a click within one frame is held for that frame",
     {{{MouseDown(a), MouseUp()}, Saw().Mouse(a)}, {{}, Saw()}}},
    {"the mouse moves while held; a second press while held moves it",
     {{{MouseDown(a)}, Saw().Mouse(a)}, {{MouseMove(b)}, Saw().Mouse(b)}, {{MouseDown(c)}, Saw().Mouse(c)}, {{MouseUp()}, Saw()}}},
    {"a tap and a click within one frame each show, in order",
     {{{Down(1, a), Up(1), MouseDown(b), MouseUp()}, Saw().Touch(a)}, {{}, Saw().Mouse(b)}, {{}, Saw()}}},
    {"the touch and the mouse press in the same frame",
     {{{Down(1, a), MouseDown(b)}, Saw().Touch(a).Mouse(b)}, {{Up(1), MouseUp()}, Saw()}}},
    {"the Escape key shows in one frame only",
     {{{kEscape}, Saw().Escape()}, {{}, Saw()}}},
    {"two Escape presses within one frame show in two frames",
     {{{kEscape, kEscape}, Saw().Escape()}, {{}, Saw().Escape()}, {{}, Saw()}}},
    {"the Escape key waits behind a tap's release, in order",
     {{{Down(1, a), Up(1), kEscape}, Saw().Touch(a)}, {{}, Saw().Escape()}, {{}, Saw()}}},
    {"the Escape key with a finger held",
     {{{Down(1, a)}, Saw().Touch(a)}, {{kEscape}, Saw().Touch(a).Escape()}}},
    {"different keys within one frame all show, in the order they went down; a key again waits",
     {{{KeyDown(Key::Z), KeyDown(Key::Left), KeyDown(Key::Z, true), KeyDown(Key::Space)},
       Saw().Keys({{Key::Z}, {Key::Left}})},
      {{}, Saw().Keys({{Key::Z, true}, {Key::Space}})},
      {{}, Saw()}}},
    {"a key waits behind a touch that waits, so that a tap and the key after it keep their order",
     {{{Down(1, a), Up(1), Down(2, b), KeyDown(Key::Space)}, Saw().Touch(a)},
      {{}, Saw()},
      {{}, Saw().Touch(b).Keys({{Key::Space}})}}},
    {"focus changes are told once each, in order; the game starts focused",
     {{{kFocusOn}, Saw()},
      {{kFocusOff, kFocusOn}, Saw().Focus(false)},
      {{}, Saw().Focus(true)},
      {{kFocusOn}, Saw()},
      {{kFocusOff, kFocusOff}, Saw().Focus(false)},
      {{}, Saw()}}},
    {"losing the focus lets go of what is held, and a finger lifted meanwhile is nothing",
     {{{Down(1, a), MouseDown(b)}, Saw().Touch(a).Mouse(b)},
      {{kFocusOff}, Saw().Focus(false)},
      {{Up(1), MouseUp(), kFocusOn}, Saw().Focus(true)},
      {{Down(1, c)}, Saw().Touch(c)}}},
    {"wheel turns between two frames add up in one frame, and the next frame sees none",
     {{{Wheel(1), Wheel(2.5f)}, Saw().Wheel(3.5f)}, {{}, Saw()}}},
    {"a wheel turn with a finger held shows with it",
     {{{Down(1, a), Wheel(-1)}, Saw().Touch(a).Wheel(-1)}, {{Up(1)}, Saw()}}},
    {"a wheel turn waits behind a tap's release, in order",
     {{{Down(1, a), Up(1), Wheel(-2)}, Saw().Touch(a)}, {{}, Saw().Wheel(-2)}, {{}, Saw()}}},
    {"a tap cut short by losing the focus still shows",
     {{{Down(1, a), kFocusOff}, Saw().Touch(a)}, {{}, Saw().Focus(false)}}},
};

TEST(InputQueue, EachFrameSeesTheQueuedEventsByOnePolicy) {
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        InputQueue queue;
        // One queue and one input serve all frames of a case, because what is held has to carry
        // over from frame to frame.
        Input input;
        for (size_t k = 0; k < test.frames.size(); ++k) {
            for (const Push& push : test.frames[k].before) Apply(queue, push);
            // Clearing comes before taking, so that nothing reported once is seen again. A held
            // finger has to survive it: one case has a frame without pushes that still shows the
            // touch at c.
            input.ClearFrameEvents();  // as the world does after each step
            queue.TakeFrame(input);
            const Seen seen = Look(input);
            EXPECT_EQ(seen, test.frames[k].seen) << "frame " << k << " saw " << Show(seen) << ", not "
                                                 << Show(test.frames[k].seen);
        }
        // Events still waiting would mean that the case lists too few frames. A finger still held
        // does not count, as several cases end with one down.
        EXPECT_TRUE(queue.empty());
    }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Typed text keeps its place among the keys, so that a Backspace deletes what came before it.
TEST(InputQueueText, TextAndKeysKeepTheirOrderFrameByFrame) {
    // Text and keys share one order. "an" and "n" join into "ann"; the Backspace waits for the
    // next frame, as it must follow that text; "e" waits behind the Backspace, and Enter behind
    // "e". Six pushes, one of them empty, so make four frames.
    InputQueue queue;
    queue.Text("an");
    queue.Text("n");
    queue.KeyDown({Key::Backspace, false});
    queue.Text("e");
    queue.Text("");  // nothing typed: no event
    queue.KeyDown({Key::Enter, false});
    struct TextFrame {
        std::string text;
        std::vector<KeyPress> keys;
    };
    const std::vector<TextFrame> expected{{"ann", {}}, {"", {{Key::Backspace, false}}}, {"e", {}}, {"", {{Key::Enter, false}}}};
    for (const TextFrame& frame : expected) {
        // A fresh input each time, so text and keys can come only from this TakeFrame.
        Input input;
        queue.TakeFrame(input);
        EXPECT_EQ(input.text, frame.text);
        EXPECT_EQ(input.keysDown, frame.keys) << frame.text;
        input.ClearFrameEvents();
        EXPECT_EQ(input.text, "");
    }
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace qv::test
