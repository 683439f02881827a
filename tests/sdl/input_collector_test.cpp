// SDL events into the engine's input: pointer pixels turned to the bottom-left origin once, taps
// that fit between two frames kept for one, keys and focus.
#include "platform/sdl/input_collector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {
namespace {

// A window of 540 x 960 points drawn at 1080 x 1920 pixels, as on a high-density screen.
constexpr PointerScale kHighDensity{540, 960, 1080, 1920};

// SDL gives finger positions as fractions of the window from its top-left corner, unlike the
// mouse, which comes in window points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the default 0
// stands for a real mouse.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The modifiers stay at zero, which is KMOD_NONE; tests that need Shift, Ctrl or Alt set
// keysym.mod on the event they get back.
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

class InputCollectorTest : public ::testing::Test {
protected:
    // One frame: the events that arrived since the last, then what the game sees.
    Input Frame(std::initializer_list<SDL_Event> events) {
        // The collector holds what arrives until CopyTo. Clearing comes before the copy, to drop
        // the last frame's keys and text; after it, the new ones would be lost. The input is also
        // kept in the fixture, so a test can look at it after the call.
        for (const auto& event : events) collector.Handle(event, kHighDensity);
        input.ClearFrameEvents();
        collector.CopyTo(input);
        return input;
    }
    InputCollector collector;
    Input input;
};

TEST(PointerPixels, HaveTheirOriginAtTheBottomLeftInDrawnPixels) {
    EXPECT_EQ(WindowPointToScreen(0, 0, kHighDensity), (Vec2{0, 1920}));
    EXPECT_EQ(WindowPointToScreen(540, 960, kHighDensity), (Vec2{1080, 0}));
    // Points are doubled to pixels and y is then flipped: 135 becomes 270, and 720 becomes 1440,
    // which is 480 up from the bottom of 1920.
    EXPECT_EQ(WindowPointToScreen(135, 720, kHighDensity), (Vec2{270, 480}));
}

TEST_F(InputCollectorTest, AFingerIsHeldUntilLiftedAndFollowed) {
    // A quarter of 1080 is 270; three quarters down 1920 is 1440, so 480 from the bottom. The
    // empty frame that follows shows that a resting finger needs no new event to stay held.
    EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f)}).touches, (std::vector<Vec2>{{270, 480}}));
    EXPECT_EQ(Frame({}).touches.size(), 1u);
    EXPECT_EQ(Frame({Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)}).touches, (std::vector<Vec2>{{540, 960}}));
    EXPECT_TRUE(Frame({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)}).touches.empty());
}

TEST_F(InputCollectorTest, ATapBetweenTwoFramesIsSeenForOneFrame) {
    // Down and up are both handled before the copy, so a collector that kept only the latest state
    // would show no touch at all.
    EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}).touchCount(), 1);
    EXPECT_EQ(Frame({}).touchCount(), 0);
    EXPECT_TRUE(Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEBUTTONUP, 10, 20)}).mouseHeld);
    EXPECT_EQ(input.mousePosition, (Vec2{20, 1880}));
    EXPECT_FALSE(Frame({}).mouseHeld);
}

TEST_F(InputCollectorTest, TheFirstFingerDownIsTheFirstTouch) {
    // The ids run against the order of arrival, 5 before 2, so sorting by id would fail here. The
    // first touch is at 0.1 of 1080, or 108; once finger 5 lifts, finger 2 moves to the front at
    // 972.
    Frame({Finger(SDL_FINGERDOWN, 5, 0.1f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f)});
    EXPECT_FLOAT_EQ(input.touches.at(0).x, 108);
    EXPECT_FLOAT_EQ(Frame({Finger(SDL_FINGERUP, 5, 0.1f, 0.5f)}).touches.at(0).x, 972);
}

TEST_F(InputCollectorTest, TouchesThatSdlAlsoReportsAsAMouseCountOnce) {
    // Both events are the same touch at the middle of the window. Counted twice, one tap would act
    // as a finger and a mouse press together.
    const Input seen = Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(seen.touchCount(), 1);
    EXPECT_FALSE(seen.mouseHeld);
}

// Each keyboard key the game reads, what it becomes, and the presses it never sees.
TEST_F(InputCollectorTest, KeysGoDownOncePerPressAndOnlyArrowsRepeat) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        bool repeat;
        // What the frame must hold, in full: an empty list means the key is swallowed. The second
        // value of a KeyPress, true in the Shift rows, tells Shift+Z from plain Z.
        std::vector<KeyPress> seen;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KMOD_NONE, false, {{qv::Key::Escape}}},
        {SDLK_ESCAPE, KMOD_NONE, true, {}},  // a held key repeats, it is not pressed again
        {SDLK_AC_BACK, KMOD_NONE, false, {{qv::Key::Escape}}},  // the phone's back key
        {SDLK_LEFT, KMOD_NONE, false, {{qv::Key::Left}}},
        {SDLK_RIGHT, KMOD_NONE, true, {{qv::Key::Right}}},  // a held arrow walks on
        {SDLK_UP, KMOD_NONE, false, {{qv::Key::Up}}},
        {SDLK_DOWN, KMOD_NONE, false, {{qv::Key::Down}}},
        {SDLK_SPACE, KMOD_NONE, false, {{qv::Key::Space}}},
        {SDLK_SPACE, KMOD_NONE, true, {}},
        {SDLK_RETURN, KMOD_NONE, false, {{qv::Key::Enter}}},
        {SDLK_KP_ENTER, KMOD_NONE, false, {{qv::Key::Enter}}},
        {SDLK_BACKSPACE, KMOD_NONE, false, {{qv::Key::Backspace}}},
        {SDLK_z, KMOD_NONE, false, {{qv::Key::Z}}},
        {SDLK_z, KMOD_LSHIFT, false, {{qv::Key::Z, true}}},
        {SDLK_z, KMOD_RSHIFT, true, {}},
        {SDLK_y, KMOD_NONE, false, {{qv::Key::Y}}},
        {SDLK_r, KMOD_NONE, false, {{qv::Key::R}}},
        {SDLK_n, KMOD_NONE, false, {{qv::Key::N}}},
        {SDLK_p, KMOD_NONE, false, {{qv::Key::P}}},
        {SDLK_m, KMOD_NONE, false, {{qv::Key::M}}},
        {SDLK_z, KMOD_LCTRL, false, {{qv::Key::Z}}},  // a desktop's undo and redo
        {SDLK_y, KMOD_RCTRL, false, {{qv::Key::Y}}},
        {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, false, {{qv::Key::Z, true}}},
        {SDLK_z, KMOD_LCTRL | KMOD_LALT, false, {}},
        {SDLK_RETURN, KMOD_LALT, false, {}},  // full screen, below
        {SDLK_r, KMOD_LCTRL, false, {}},  // the system's shortcuts stay the system's
        {SDLK_z, KMOD_LALT, false, {}},
        {SDLK_n, KMOD_LGUI, false, {}},
        {SDLK_a, KMOD_NONE, false, {}},
    };
    // All rows go through one collector, so a key left behind by one row would fail the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.sym)) + " mod " + std::to_string(c.mod) + (c.repeat ? " repeat" : ""));
        SDL_Event event = Key(c.sym, c.repeat);
        event.key.keysym.mod = c.mod;
        EXPECT_EQ(Frame({event}).keysDown, c.seen);
    }
}

TEST_F(InputCollectorTest, F11AndAltEnterAskForFullScreenAndReachNoGame) {
    const auto with = [](SDL_Keycode sym, Uint16 mod, bool repeat = false) {
        SDL_Event event = Key(sym, repeat);
        event.key.keysym.mod = mod;
        return event;
    };
    // The press and its repeat fall in one frame, and only the press counts.
    EXPECT_TRUE(Frame({with(SDLK_F11, KMOD_NONE), with(SDLK_F11, KMOD_NONE, true)}).keysDown.empty());
    EXPECT_EQ(collector.TakeFullscreenToggles(), 1) << "a held F11 switches once";
    // Two separate presses, one with each Enter key and each Alt key, so both count. That the
    // result is 2 and not 3 shows that taking the toggles also sets them back to zero.
    EXPECT_TRUE(Frame({with(SDLK_RETURN, KMOD_LALT), with(SDLK_KP_ENTER, KMOD_RALT)}).keysDown.empty());
    EXPECT_EQ(collector.TakeFullscreenToggles(), 2);
    // F11 with Ctrl held asks for nothing either.
    Frame({with(SDLK_RETURN, KMOD_NONE), with(SDLK_F11, KMOD_LCTRL)});
    EXPECT_EQ(collector.TakeFullscreenToggles(), 0) << "Enter alone is the game's";
}

TEST_F(InputCollectorTest, FocusChangesAreToldOnceAndLosingItReleasesEverything) {
    // focusChange is an optional: empty when nothing changed, otherwise the new state.
    // EXPECT_FALSE therefore checks that there was no change, while a loss has to be compared with
    // false.
    EXPECT_FALSE(Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}).focusChange) << "the game starts focused";
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 1, 1)});
    // No finger-up or button-up event is sent, so the release can come only from the loss of
    // focus; otherwise both would stay held.
    const Input lost = Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(lost.focusChange, false);
    EXPECT_EQ(lost.touchCount(), 0);
    EXPECT_FALSE(lost.mouseHeld);
    EXPECT_FALSE(Frame({}).focusChange);
    EXPECT_EQ(Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}).focusChange, true);
}

TEST_F(InputCollectorTest, TheCloseButtonQuits) {
    EXPECT_FALSE(collector.quit());
    Frame({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(collector.quit());
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Text and keys reach the game in separate fields, which cannot tell which came first within a
// frame. A key that follows text is therefore held back: Backspace seen in the same frame could be
// applied before the letters it should delete.
TEST(InputCollectorText, TypedTextReachesTheFrameInItsOrderAmongTheKeys) {
    InputCollector collector;
    SDL_Event typed{};
    typed.text.type = SDL_TEXTINPUT;
    // The event's text is a fixed array, so the copy is bounded by its size. The string is three
    // bytes of UTF-8, two of them for the accented letter, and must arrive whole.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "\u00e9a");
    collector.Handle(typed, kHighDensity);
    collector.Handle(Key(SDLK_BACKSPACE), kHighDensity);
    Input input;
    collector.CopyTo(input);
    EXPECT_EQ(input.text, "\u00e9a");
    EXPECT_TRUE(input.keysDown.empty()) << "the Backspace after the text waits a frame";
    // Nothing new is handled before the second copy, so the Backspace can come only from what the
    // collector kept, and the text must not be delivered again.
    input.ClearFrameEvents();
    collector.CopyTo(input);
    EXPECT_EQ(input.text, "");
    // Asserted, not expected, because the next line indexes the first key.
    ASSERT_EQ(input.keysDown.size(), 1u);
    EXPECT_EQ(input.keysDown[0].key, qv::Key::Backspace);
}

}  // namespace
}  // namespace qv::test
