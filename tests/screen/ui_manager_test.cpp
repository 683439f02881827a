// The screen's rules that a replay does not reach directly: the skin cycle, the status line, the
// order of requests, and dispatch cases that need a state set up by hand.
#include "game/screen/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "game/board/puzzle_maker.h"
#include "game/effects/text_transparency.h"
#include "tests/e2e/game_fixture.h"
#include "tests/screen/ui_manager_test_access.h"

namespace qv::test {
namespace {

TEST(SkinCycle, FollowsTheButtonsOrderAndFallsBackToLight) {
    const std::pair<const char*, const char*> cycle[] = {
        {"Light", "Dark"},  {"Dark", "Solarized Dark"}, {"Solarized Dark", "Solarized Light"},
        {"Solarized Light", "Light"}, {"Google", "Light"}, {"dark", "Light"}, {"", "Light"}};
    for (const auto& [now, next] : cycle) EXPECT_EQ(UIManager::NextSkin(now), next) << now;
}

class ScreenTest : public GameTest {
protected:
    UIManagerTestAccess Access() { return UIManagerTestAccess(Screen()); }
    // A touch held at a world point.
    void TouchWorld(float x, float y) {
        const Vec2 p = game->world().mainCamera()->WorldToScreen({x, y, 0});
        Press({p.x, game->world().screenHeight() - p.y});
    }
};

TEST_F(ScreenTest, TheStatusLineShowsOnlyWhileTheMenuIsOpen) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    UIManager& screen = Screen();
    screen.Menu.SNSStatusLive->text = "old";
    screen.SetSNSStatusLive("Google Play: logged in");
    EXPECT_EQ(Status(), "old") << "a message with the menu closed is dropped";
    screen.Menu.SNSStatusLive->color.a = 0.6f;
    screen.SetSNSStatusLive("");
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(screen.Menu.SNSStatusLive->color.a, 0) << "cleared at once, without a fade";
    Tap(kMenuButton);
    screen.SetSNSStatusLive("No leaderboard");
    EXPECT_EQ(Status(), "No leaderboard");
    EXPECT_EQ(screen.Menu.SNSStatusLive->object().GetComponent<TextTransparency>()->target, 1);
    Tap(kMenuButton);
    EXPECT_EQ(Status(), "No leaderboard") << "closing with the menu button keeps the message";
}

TEST_F(ScreenTest, OneRequestIsCarriedOutPerFrameInOrder) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Access().resetRequest() = true;
    Access().skinRequest() = true;
    Frames(1);
    EXPECT_EQ(Screen().CurrentSkin, "Dark");
    EXPECT_TRUE(Access().resetRequest()) << "the reset waits for the next frame";
    Frames(1);
    EXPECT_FALSE(Access().resetRequest());
}

TEST_F(ScreenTest, RequestsAndEscapeWaitWhileInputIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Access().ignoreInput() = true;
    Access().skinRequest() = true;
    Escape();
    EXPECT_FALSE(game->quit());
    EXPECT_EQ(Screen().CurrentSkin, "Light");
    Access().ignoreInput() = false;
    Frames(1);
    EXPECT_EQ(Screen().CurrentSkin, "Dark");
}

TEST_F(ScreenTest, AnUndoRequestWithNoMovesIsDropped) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Access().undoRequest() = true;
    Frames(1);
    EXPECT_FALSE(Access().undoRequest());
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0);
}

TEST_F(ScreenTest, ASolveWithNoNetMovesKeepsTheStoredBest) {
    store.SetInt("Quorvel.BestScore.Puzzle#3", 6);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Cell(0, 0);  // the 2 x 2 level starts solved: a move and its undo solve it with 0 moves
    Access().undoRequest() = true;
    Seconds(0.5f);
    EXPECT_EQ(Dump()["puzzleSolved"], true);
    EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#3"), 6) << "a best of 0 would read as none";
    EXPECT_EQ(Text("BestScoreText"), "Best: 6");
    EXPECT_EQ(store.GetInt("Quorvel.LastFinishedPuzzle"), 3);
}

TEST_F(ScreenTest, OnASolvedLevelTheMenuButtonLeadsOnLikeAnyOtherTouch) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    Seconds(1);
    Tap(kMenuButton, 1.1f);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Level(), 4);
}

// The rows of the priority list that need the menu closed pass a touch on while it is open: to the
// panel, which swallows it, or to the last row, which only closes the menu.
struct MenuOpenCase {
    const char* name;
    const char* target;  // an element, or nullptr for square (0, 0)
    bool menuStaysOpen;
};
void PrintTo(const MenuOpenCase& c, std::ostream* out) { *out << c.name; }

class WithTheMenuOpen : public ScreenTest, public testing::WithParamInterface<MenuOpenCase> {};

TEST_P(WithTheMenuOpen, TheBoardTheArrowsAndUndoDoNothing) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 4);
    store.SetInt("Quorvel.LastFinishedPuzzle", 5);  // both arrows offered
    StartSettled();
    Cell(0, 0);  // a move to undo; it dims both arrows
    Tap(kMenuButton);
    ASSERT_TRUE(MenuOpen());
    if (GetParam().target)
        Tap(GetParam().target, 0.8f);
    else
        Cell(0, 0, 0.8f);
    EXPECT_EQ(MenuOpen(), GetParam().menuStaysOpen);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1);
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(Alpha("NextPuzzleButton"), 0.25f) << "a dimmed arrow is not even brightened";
    EXPECT_EQ(Alpha("PreviousPuzzleButton"), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Rows, WithTheMenuOpen,
                         testing::Values(MenuOpenCase{"Square", nullptr, true},  // the board lies under the panel
                                         MenuOpenCase{"Undo", "Canvas/UndoButton", false},
                                         MenuOpenCase{"NextArrow", "Canvas/NextPuzzleButton", false},
                                         MenuOpenCase{"PreviousArrow", "Canvas/PreviousPuzzleButton", false}),
                         [](const testing::TestParamInfo<MenuOpenCase>& row) { return std::string(row.param.name); });

// On a solved level the previous arrow's row passes the touch on: it leads on like any other.
TEST_F(ScreenTest, OnASolvedLevelThePreviousArrowLeadsOn) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 4);
    StartSettled();
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    Seconds(1.2f);
    Tap(kPrevious, 1.2f);
    EXPECT_EQ(Level(), 5);
}

TEST_F(ScreenTest, PointsLeftOfTheBoardReachNoSquare) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    TouchWorld(-0.5f, 0.5f);  // truncation alone would give column 0
    Release();
    Seconds(0.5f);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0);
    TouchWorld(0.9f, 0.5f);
    Release();
    Seconds(0.5f);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1);
}

TEST_F(ScreenTest, AHeldTouchOnASquareTurnsItAgainOnceItHasSettled) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    TouchWorld(0.5f, 0.5f);
    Seconds(0.8f);  // each turn takes a third of a second; a fourth would solve the level
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 3);
    EXPECT_EQ(Screen().Controls.UndoButtonText->object().GetComponent<TextTransparency>()->target, 1)
        << "a touch resting on a square after the first move brightens undo";
}

TEST_F(ScreenTest, ADimmedMenuButtonBrightensAndTogglesOnlyOnALaterFreshTouch) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Screen().Controls.MenuButton->color.a = 0.5f;
    Screen().Controls.MenuButton->object().GetComponent<TextTransparency>()->target = 0.5f;
    Press(CentreOf(kMenuButton));
    Seconds(0.6f);
    EXPECT_FALSE(MenuOpen()) << "the held touch is no longer fresh when the button is bright again";
    EXPECT_EQ(Alpha("MenuButton"), 1);
    Release();
    Tap(kMenuButton);
    EXPECT_TRUE(MenuOpen());
}

}  // namespace
}  // namespace qv::test
