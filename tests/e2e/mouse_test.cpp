// The mouse on a desktop: a click is one turn, however long the button is held and however soon
// after the last one it comes; a finger keeps the touch screen's behaviour, where a held touch
// turns its square again each time the dots settle.
#include <gtest/gtest.h>

#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class Mouse : public GameTest {
protected:
    void Down(Vec2 p) { Frames(1, {Event(InputEvent::Kind::MouseDown, p.x, p.y)}); }
    void Up() { Frames(1, {Event(InputEvent::Kind::MouseUp)}); }
    int Moves() { return Dump()["board"]["playerMovesNumber"].get<int>(); }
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
    // Screen pixels from the top, as the fixture gives them; the query takes them from the bottom.
    const auto clickable = [&](Vec2 p) { return Screen().Clickable({p.x, game->world().screenHeight() - p.y}); };
    EXPECT_TRUE(clickable(SquareCentre(0, 0)));
    EXPECT_TRUE(clickable(CentreOf(kMenuButton)));
    EXPECT_FALSE(clickable(kEmptySpot)) << "beside the board a click only shows the pattern";
    Tap(kMenuButton);
    EXPECT_FALSE(clickable(CentreOf(kMenuTitle))) << "the menu's panel swallows it";
    EXPECT_TRUE(clickable(CentreOf(kSkin)));
    EXPECT_FALSE(clickable(SquareCentre(0, 0))) << "under the menu a click only closes it";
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
