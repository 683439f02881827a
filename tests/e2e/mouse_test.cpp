// The mouse on a desktop: a click is one turn, however long the button is held and however soon
// after the last one it comes; a finger keeps the touch screen's behaviour, where a held touch
// turns its square again each time the dots settle.
#include <gtest/gtest.h>

#include "game/screen/level_list_page.h"
#include "game/screen/settings_page.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class Mouse : public GameTest {
protected:
    void Down(Vec2 p) { Frames(1, {Event(InputEvent::Kind::MouseDown, p.x, p.y)}); }
    void Up() { Frames(1, {Event(InputEvent::Kind::MouseUp)}); }
    int Moves() { return Dump()["board"]["playerMovesNumber"].get<int>(); }
    // Screen pixels from the top, as the fixture gives them; the query takes them from the bottom.
    bool Clickable(Vec2 p) { return Screen().Clickable({p.x, game->world().screenHeight() - p.y}); }

    static constexpr const char* kRedo = "Canvas/RedoButton";
    static constexpr const char* kHint = "Canvas/HintControl";
    static constexpr const char* kSettingsButton = "Canvas/MenuPanel/SettingsButton";
    static constexpr const char* kLevelsButton = "Canvas/MenuPanel/LevelListButton";
};

TEST_F(Mouse, QuickClicksWhileTheDotsTravelEachTurnOnce) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (int click = 0; click < 3; ++click) {
        Down(SquareCentre(0, 0));
        Up();
        Frames(4);  // a click every 0.1 s, well before the dots arrive
    }
    Seconds(1.5f);
    EXPECT_EQ(Moves(), 3);
}

TEST_F(Mouse, AHeldButtonOrADragOntoTheBoardTurnsNothingMore) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Down(SquareCentre(0, 0));
    Seconds(2);
    Up();
    Seconds(0.5f);
    EXPECT_EQ(Moves(), 1) << "held 2 s";
    Down(kEmptySpot);
    Down(SquareCentre(0, 0));  // dragged there with the button down
    Seconds(2);
    Up();
    Seconds(0.5f);
    EXPECT_EQ(Moves(), 1) << "dragged from beside the board";
}

TEST_F(Mouse, AHeldButtonOnAnArrowChangesOneLevel) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 5);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    ASSERT_EQ(Level(), 5);
    Down(CentreOf(kPrevious));
    Seconds(3);
    Up();
    Seconds(1);
    EXPECT_EQ(Level(), 4) << "a finger held there would reach the first level";
}

TEST_F(Mouse, AHeldTouchStillTurnsAgainEachTimeTheDotsSettle) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Press(SquareCentre(0, 0));
    Seconds(2);
    Release();
    EXPECT_GT(Moves(), 2);
}

TEST_F(Mouse, ThePointerKnowsWhatAClickWouldActOn) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_TRUE(Clickable(SquareCentre(0, 0)));
    for (const char* control : {kMenuButton, kRedo, kHint}) EXPECT_TRUE(Clickable(CentreOf(control))) << control;
    EXPECT_FALSE(Clickable(kEmptySpot)) << "beside the board a click only shows the pattern";
    Tap(kMenuButton);
    EXPECT_FALSE(Clickable(CentreOf(kMenuTitle))) << "the menu's panel swallows it";
    for (const char* control : {kSkin, kSettingsButton, kLevelsButton}) EXPECT_TRUE(Clickable(CentreOf(control))) << control;
    EXPECT_FALSE(Clickable(SquareCentre(0, 0))) << "under the menu a click only closes it";
}

// A page takes every click: the pointer shows what the page would act on, nothing beneath it.
TEST_F(Mouse, ThePointerAsksThePageOnTop) {
    store.SetInt("Quorvel.LastFinishedPuzzle", 5);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    Tap(kSettingsButton);
    ASSERT_TRUE(SettingsPage::Instance);
    for (const char* row : {"Canvas/Settings/MarksRow", "Canvas/Settings/DoneButton"}) EXPECT_TRUE(Clickable(CentreOf(row))) << row;
    EXPECT_FALSE(Clickable(CentreOf("Canvas/Settings/Title")));
    Escape();
    Frames(2);
    Tap(kLevelsButton, 0.5f);
    ASSERT_TRUE(LevelListPage::IsOpen());
    for (const char* spot : {"LevelList/Header/BackButton", "LevelList/Rows/Level1"}) EXPECT_TRUE(Clickable(CentreOf(spot))) << spot;
    EXPECT_FALSE(Clickable(CentreOf("LevelList/Header/Title"))) << "the header's words";
}

TEST_F(Mouse, ThePointerFindsTheEndPagesWayBack) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 5);
    store.SetInt("Quorvel.LastFinishedPuzzle", 5);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kNext, 0.8f);
    ASSERT_EQ(Level(), 2);
    Seconds(1);
    EXPECT_TRUE(Clickable(CentreOf("NoMoreLevels/BackButton")));
    EXPECT_FALSE(Clickable(CentreOf("NoMoreLevels/Title")));
}

TEST_F(Mouse, WithoutATouchScreenTheSolvedScreenAsksForAClick) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(Text("TapToContinue"), "Tap to continue") << "a phone's words by default";
    game->SetTouchScreen(false);
    Frames(1);
    EXPECT_EQ(Text("TapToContinue"), "Click to continue");
}

}  // namespace
}  // namespace qv::test
