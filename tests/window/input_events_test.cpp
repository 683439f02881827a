// The input file's events for screens that change size and for taps on named elements, and how
// taps shorter than a frame reach the game.
#include <gtest/gtest.h>

#include "app/headless/input_script.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

// Feeds short scripts to ParseInputScript and checks the events it returns or the message it
// leaves in `error`, then plays events in a running game and watches the menu. A refused script
// gives no result, and its message starts with the file name and the number of the bad line,
// counted from 1. The TapEvent tests skip the parser: they hand InputEvents to Frames after
// StartSettled, and let game time pass before most checks of the menu.
TEST(InputFile, ReadsResizeAndTapAndRefusesTheirBadForms) {
    std::string error;
    const auto script = ParseInputScript("5 resize 1920 1080\n6 tap Canvas/MenuButton # the menu\n", "in.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events.size(), 2u);
    EXPECT_EQ(script->events[0].kind, InputEvent::Kind::Resize);
    EXPECT_EQ(script->events[0].i, 1920);
    EXPECT_EQ(script->events[0].j, 1080);
    EXPECT_EQ(script->events[1].kind, InputEvent::Kind::Tap);
    EXPECT_EQ(script->events[1].path, "Canvas/MenuButton");

    for (const char* bad : {"1 resize 0 100", "1 resize 100", "1 resize 20000 100", "1 resize 1.5 100",
                            "1 tap", "1 tap A B"}) {
        SCOPED_TRACE(bad);
        // A good first line puts the bad one second, so the expected "in.txt:2: " shows that lines
        // are really counted.
        EXPECT_FALSE(ParseInputScript(std::string("0 release\n") + bad + "\n", "in.txt", error));
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(error.rfind("in.txt:2: ", 0), 0u) << error;
    }
}

TEST(InputFile, ReadsEveryKeyByNameWithOrWithoutShiftAndRefusesOthers) {
    std::string text;
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const std::string name(KeyName(static_cast<Key>(k)));
        // The lines alternate between frames 1 and 2, so the lookups below also check that events
        // come back sorted by frame, in file order within a frame: key k's two lines end up at k
        // and kKeyCount + k.
        text += "1 key " + name + "\n2 key shift+" + name + "\n";
    }
    std::string error;
    const auto script = ParseInputScript(text, "in.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events.size(), 2 * kKeyCount);
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const InputEvent& plain = script->events[k];  // frame 1's, in file order
        const InputEvent& shifted = script->events[kKeyCount + k];
        EXPECT_EQ(plain.kind, InputEvent::Kind::Key);
        EXPECT_EQ(plain.key, (KeyPress{static_cast<Key>(k), false}));
        EXPECT_EQ(shifted.key, (KeyPress{static_cast<Key>(k), true}));
    }
    // Names are case-sensitive and take one shift+ at most. The third entry spells out the whole
    // list of keys, so it must change whenever that message does; the later ones stop before the
    // list because only the start is compared.
    const std::pair<const char*, const char*> refused[] = {
        {"1 key", "in.txt:1: key takes one key name, such as escape or shift+z"},
        {"1 key escape space", "in.txt:1: key takes one key name, such as escape or shift+z"},
        {"1 key Escape", "in.txt:1: unknown key 'Escape'; the keys: escape, left, right, up, down, space, enter, "
                         "backspace, h, m, n, p, r, y, z, each also as shift+NAME"},
        {"1 key shift+", "in.txt:1: unknown key 'shift+'"},
        {"1 key shift+shift+z", "in.txt:1: unknown key 'shift+shift+z'"},
        {"1 key f1", "in.txt:1: unknown key 'f1'"},
    };
    for (const auto& [line, says] : refused) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParseInputScript(std::string(line) + "\n", "in.txt", error));
        EXPECT_EQ(error.rfind(says, 0), 0u) << error;
    }
}

TEST(InputFile, ReadsTheWheelAndRefusesItsBadForms) {
    std::string error;
    const auto script = ParseInputScript("5 wheel -2.5\n6 wheel 3\n", "in.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events.size(), 2u);
    EXPECT_EQ(script->events[0].kind, InputEvent::Kind::Wheel);
    EXPECT_FLOAT_EQ(script->events[0].steps, -2.5f);
    EXPECT_FLOAT_EQ(script->events[1].steps, 3);
    // C's own number parsers accept nan and inf, so these need refusing separately from a plain
    // word such as up.
    for (const char* bad : {"1 wheel", "1 wheel up", "1 wheel 1 2", "1 wheel 1001", "1 wheel nan", "1 wheel inf"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseInputScript(std::string("0 release\n") + bad + "\n", "in.txt", error));
        EXPECT_EQ(error.rfind("in.txt:2: wheel takes", 0), 0u) << error;
    }
}

TEST(InputFile, ReadsTextAsAJsonStringAndRefusesItsBadForms) {
    std::string error;
    // The first # is inside the quotes and stays part of the text; the one after the closing quote
    // starts a comment.
    const auto script = ParseInputScript("5 text \"Ann Lee # 1\"  # a comment\n6 text \"\\u00c9l\\u00e9 \\\"x\\\"\"\n", "in.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events.size(), 2u);
    EXPECT_EQ(script->events[0].kind, InputEvent::Kind::Text);
    EXPECT_EQ(script->events[0].text, "Ann Lee # 1");
    // The script carries the escapes as typed characters for the parser to decode, while here the
    // compiler decodes them; both must give the same string.
    EXPECT_EQ(script->events[1].text, "\u00c9l\u00e9 \"x\"");
    // An empty string is valid JSON but is refused here all the same; \q is refused as an escape
    // JSON does not have.
    for (const char* bad : {"1 text", "1 text Ann", "1 text \"Ann", "1 text \"Ann\" more", "1 text \"\"", "1 text \"\\q\""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseInputScript(std::string("0 release\n") + bad + "\n", "in.txt", error));
        EXPECT_EQ(error.rfind("in.txt:2: text takes", 0), 0u) << error;
    }
}

TEST(InputFile, ARefusalCutsALongWordToOneShortLine) {
    const std::string word(1 << 20, 'x');
    // 39 + 2 + 100 = 141 bytes. A cut at 40 would fall between the two bytes of the accented
    // letter, so the quoted part stops at 39 and stays valid UTF-8.
    const std::string accented = std::string(39, 'a') + "\xC3\xA9" + std::string(100, 'b');  // cut inside the é
    struct Case {
        std::string line, says;
    };
    // The last case is exactly 40 bytes long and is quoted whole, with neither dots nor a byte
    // count.
    const Case cases[] = {
        {"5 " + word, "in.txt:1: unknown event '" + std::string(40, 'x') + "...' (1048576 bytes)"},
        {word + " release", "in.txt:1: expected a frame number (0 or more) first, got '" + std::string(40, 'x') +
                                "...' (1048576 bytes)"},
        {"5 " + accented, "in.txt:1: unknown event '" + std::string(39, 'a') + "...' (141 bytes)"},
        {"5 " + std::string(40, 'y'), "in.txt:1: unknown event '" + std::string(40, 'y') + "'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.line + "\n", "in.txt", error));
        EXPECT_EQ(error, c.says);
    }
}

class TapEvent : public GameTest {};

TEST_F(TapEvent, TouchesTheNamedElementWhereItIsDrawnAndIgnoresAMissingOne) {
    // A fatal failure inside StartSettled returns only from that function; the macro ends this
    // test as well.
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    InputEvent tap = Event(InputEvent::Kind::Tap);
    tap.path = "Canvas/NoSuchButton";
    Frames(1, {tap});
    Seconds(0.3f);
    EXPECT_FALSE(MenuOpen());
    // The same event with a real path opens the menu, so it was the unknown name that kept it shut
    // above.
    tap.path = kMenuButton;
    Frames(1, {tap});
    Seconds(0.3f);
    EXPECT_TRUE(MenuOpen());
}

// The script's events reach the game through the same queue as a player's: taps shorter than a
// frame, and several of them between two frames, each count, in order.
TEST_F(TapEvent, TapsWithinOneFrameEachCountInOrder) {
    StartSettled();
    const Vec2 menu = CentreOf(kMenuButton);
    // Both events go into a single frame: looking only at whether the screen is touched when the
    // frame runs would miss this tap.
    Frames(1, {Event(InputEvent::Kind::Touch, menu.x, menu.y), Event(InputEvent::Kind::Release)});
    Seconds(0.3f);
    EXPECT_TRUE(MenuOpen()) << "a touch released within its frame";
    InputEvent tap = Event(InputEvent::Kind::Tap);
    tap.path = kMenuButton;
    // The menu is open at this point, so the three taps close, open and close it.
    Frames(1, {tap, tap, tap});
    Seconds(0.3f);
    EXPECT_FALSE(MenuOpen()) << "three taps in one frame turn the menu over three times";
    // From closed, one tap per frame opens, closes and opens it again.
    for (int k = 0; k < 3; ++k) Frames(1, {tap});
    Seconds(0.3f);
    EXPECT_TRUE(MenuOpen()) << "taps in consecutive frames are each a fresh touch";
    // The first Escape closes the open menu; the second waits for the extra frame below, finds the
    // menu shut and quits.
    Frames(1, {KeyEvent(Key::Escape), KeyEvent(Key::Escape)});
    Frames(1);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(game->quit()) << "the second Escape, a frame later, quits";
}

}  // namespace
}  // namespace qv::test
