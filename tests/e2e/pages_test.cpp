// The pages over the screen and who hears the input: the top page takes every touch and key, and
// nothing beneath it answers; a touch that closes the menu ends there; the keyboard cursor keeps
// out of the way of a level coming in and of a click, and its keys wait for a reset's glide; the
// end page, the settings page and the level list answer the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "game/progress/no_more_levels_page.h"
#include "game/progress/player_settings.h"
#include "game/screen/level_list_page.h"
#include "game/screen/settings_page.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kSettingsButton = "Canvas/MenuPanel/SettingsButton";
constexpr const char* kLevelsButton = "Canvas/MenuPanel/LevelListButton";
constexpr const char* kHintButton = "Canvas/MenuPanel/HintButton";

class Pages : public GameTest {
protected:
    void StartOn(int played, int finished) {
        store.SetInt("Quorvel.LastPlayedPuzzle", played);
        store.SetInt("Quorvel.LastFinishedPuzzle", finished);
        ASSERT_NO_FATAL_FAILURE(StartSettled());
    }
    void Key(qv::Key key) { Frames(1, {KeyEvent(key)}); }
    // Screen rectangle of an element, top-left origin: left, top, right, bottom.
    std::array<float, 4> Box(const std::string& path) {
        const Object* o = game->world().FindByPath(path);
        const auto r = o->GetComponent<RectTransform>()->ScreenRect();
        const float h = game->world().screenHeight();
        return {r[0], h - (r[1] + r[3]), r[0] + r[2], h - r[1]};
    }
    // The middle of where two elements overlap; none when they do not.
    std::optional<Vec2> Overlap(const std::string& a, const std::string& b) {
        const auto p = Box(a), q = Box(b);
        const float left = std::max(p[0], q[0]), top = std::max(p[1], q[1]);
        const float right = std::min(p[2], q[2]), bottom = std::min(p[3], q[3]);
        if (left >= right || top >= bottom) return std::nullopt;
        return Vec2{(left + right) / 2, (top + bottom) / 2};
    }
    int Moves() { return Dump()["board"]["playerMovesNumber"].get<int>(); }
    bool CursorShown() { return Screen().KeyboardCursor().has_value(); }
};

TEST_F(Pages, ATapOnTheSettingsPageNeverReachesTheMenuBeneathIt) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    Tap(kSettingsButton);
    ASSERT_TRUE(SettingsPage::Instance);
    const bool soundBefore = PlayerSettings::Stored().sound;
    // The Sound row lies over the menu's Levels button.
    const std::optional<Vec2> spot = Overlap("Canvas/Settings/SoundRow", kLevelsButton);
    ASSERT_TRUE(spot) << "the test needs a row over the Levels button";
    Press(*spot);
    Release();
    Seconds(0.2f);
    EXPECT_NE(PlayerSettings::Stored().sound, soundBefore) << "the page takes the tap";
    EXPECT_FALSE(LevelListPage::IsOpen()) << "the Levels button beneath it does not";
    EXPECT_TRUE(SettingsPage::Instance);
}

TEST_F(Pages, AFingerThatAsksTheMenuForAHintLeavesTheDotsShownWhileHeld) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    Press(CentreOf(kHintButton));
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        ASSERT_FALSE(Dump()["board"]["MovingDotsHidden"].get<bool>()) << "frame " << frame << " of the held press";
    }
    EXPECT_FALSE(MenuOpen());
    Release();
}

TEST_F(Pages, TheKeyboardCursorWaitsForALevelComingInToSettle) {
    ASSERT_NO_FATAL_FAILURE(StartOn(3, 4));
    Seconds(1);  // the arrows fully in
    Key(Key::Right);
    ASSERT_TRUE(CursorShown());
    Key(Key::N);
    Seconds(0.65f);  // past the leave: the next board has started
    ASSERT_EQ(Level(), 4);
    int hiddenFrames = 0;
    while (!Dump()["board"]["playerCanMove"].get<bool>()) {
        EXPECT_FALSE(CursorShown()) << "drawn over dots still coming in";
        Frames(1);
        ASSERT_LT(++hiddenFrames, 120);
    }
    Frames(1);
    EXPECT_TRUE(CursorShown()) << "back once the level rests";
}

TEST_F(Pages, ATurnKeyPressedWhileTheResetGlidesWaitsForIt) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Key(Key::Right);
    Key(Key::Space);
    Seconds(0.6f);
    ASSERT_EQ(Moves(), 1);
    Key(Key::R);
    Frames(3);  // the reset has begun its glide
    Key(Key::Space);
    Seconds(1);
    EXPECT_EQ(Moves(), 1) << "the turn made after the glide";
}

TEST_F(Pages, AClickHidesTheKeyboardCursorAlsoWhenItLandsOnAPage) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Key(Key::M);
    Frames(2);
    Tap(kSettingsButton);
    ASSERT_TRUE(SettingsPage::Instance);
    Tap("Canvas/Settings/MarksRow");
    Tap("Canvas/Settings/MarksRow");
    Escape();
    Frames(2);
    ASSERT_TRUE(MenuOpen());
    Escape();
    Frames(2);
    ASSERT_FALSE(MenuOpen());
    EXPECT_FALSE(CursorShown());
    Key(Key::Left);
    EXPECT_TRUE(CursorShown()) << "the next key brings it back";
}

TEST_F(Pages, TheEndPageLeadsBackFromPAndTheLeftArrow) {
    for (const qv::Key key : {Key::P, Key::Left}) {
        SCOPED_TRACE(KeyName(key));
        game.reset();
        ASSERT_NO_FATAL_FAILURE(StartOn(5, 5));
        Tap(kNext, 0.8f);
        Seconds(1);
        ASSERT_EQ(Level(), 2);
        Key(Key::M);  // keys the page has no use for do nothing
        Key(Key::Escape);
        Frames(2);
        EXPECT_EQ(Level(), 2);
        EXPECT_FALSE(Dump()["quit"].get<bool>());
        Key(key);
        Seconds(0.5f);
        EXPECT_EQ(Level(), 5);
    }
}

TEST_F(Pages, TheSettingsPageWorksFromTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Key(Key::M);
    Frames(2);
    Tap(kSettingsButton);
    ASSERT_TRUE(SettingsPage::Instance);
    const PlayerSettings before = PlayerSettings::Stored();
    Key(Key::Down);  // shows the highlight on the first row, Skin
    Key(Key::Down);  // Colour marks
    Key(Key::Down);  // Sound
    Key(Key::Enter);
    EXPECT_NE(PlayerSettings::Stored().sound, before.sound);
    EXPECT_EQ(PlayerSettings::Stored().colorMarks, before.colorMarks);
    for (int k = 0; k < 8; ++k) Key(Key::Down);  // stops on the last row, Done
    Key(Key::Space);
    Frames(1);
    EXPECT_FALSE(SettingsPage::Instance);
    EXPECT_TRUE(MenuOpen()) << "Done leads back to the menu";
}

TEST_F(Pages, TheLevelListWorksFromTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(StartOn(3, 4));
    Key(Key::M);
    Frames(2);
    Tap(kLevelsButton);
    ASSERT_TRUE(LevelListPage::IsOpen());
    LevelListPage& list = *LevelListPage::Instance;
    Key(Key::Down);
    EXPECT_EQ(list.focusedRow(), 0) << "the highlight starts on the level on screen";
    Key(Key::Up);
    EXPECT_EQ(list.focusedRow(), 0) << "and stops at the top";
    Key(Key::Down);
    Key(Key::Enter);
    Seconds(1);
    EXPECT_FALSE(LevelListPage::IsOpen());
    EXPECT_EQ(Level(), 4);
}

}  // namespace
}  // namespace qv::test
