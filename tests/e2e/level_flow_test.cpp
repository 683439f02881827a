// End-to-end replays of the level flow: start, moves, undo and reset, solving, the arrows and the
// end-of-levels page, through the headless runner's game.
#include <gtest/gtest.h>

#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

using Flow = GameTest;

TEST_F(Flow, AFreshStoreStartsOnTheFirstLevel) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(Text("PuzzleTitle"), "#1");
    EXPECT_EQ(Text("PuzzleDescription"), "4 dots - 4 colors");
    EXPECT_EQ(Text("CurrentMovesText"), "Moves: 0");
    EXPECT_EQ(Text("BestScoreText"), "Best: -");
    EXPECT_FALSE(Shown("PreviousPuzzleButton"));
    EXPECT_FALSE(Shown("NextPuzzleButton"));
    EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), 3);
}

TEST_F(Flow, SolvingStoresTheBestShowsTheSolvedScreenAfterASecondAndATapLeadsOn) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    // The 2 x 2 level starts solved (its shuffle turns the one square 16 times): four turns solve it again.
    for (int k = 0; k < 3; ++k) Cell(0, 0);
    EXPECT_EQ(Dump()["puzzleSolved"], false);
    Cell(0, 0, 0);
    EXPECT_EQ(Dump()["puzzleSolved"], true);
    EXPECT_EQ(Text("CurrentMovesText"), "Moves: 4");
    EXPECT_EQ(Text("BestScoreText"), "Best: 4");
    EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#3"), 4);
    EXPECT_EQ(store.GetInt("Quorvel.LastFinishedPuzzle"), 3);

    Seconds(0.5f);
    Tap(kMenuTitle, 0.3f);  // too early: the solved level stays
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(Alpha("TapToContinue"), 0) << "the solved screen waits 1 s";
    Seconds(0.5f);
    EXPECT_GT(Alpha("TapToContinue"), 0);
    EXPECT_EQ(Alpha("PuzzleSolvedNewBestText"), 0) << "a first solve is no new best";
    EXPECT_EQ(Alpha("MenuButton"), 0);

    Press(kEmptySpot);
    Release();
    Seconds(0.9f);
    EXPECT_EQ(Level(), 3) << "the board fades out over 1 s";
    Seconds(0.2f);
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(Text("PuzzleTitle"), "#2");
    EXPECT_EQ(Dump()["puzzleSolved"], false);
    EXPECT_TRUE(Shown("PreviousPuzzleButton"));
}

TEST_F(Flow, AFingerHeldThroughTheWinningTurnLeadsOnOnlyAfterAFreshTouch) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (int k = 0; k < 3; ++k) Cell(0, 0);
    const Vec2 square = SquareCentre(0, 0);
    Press(square);  // the winning turn, and the finger stays down
    ASSERT_EQ(Dump()["puzzleSolved"], true);
    Seconds(3);
    EXPECT_EQ(Level(), 3) << "a held touch is no tap on the solved screen";
    EXPECT_EQ(Dump()["puzzleSolved"], true);

    // A fresh touch leads on; held through the level change, it turns nothing on the next level.
    Release();
    Press(square);
    Seconds(3);
    ASSERT_EQ(Level(), 4);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0) << "the touch belongs to the finished level";
    EXPECT_EQ(Dump()["board"]["MovingDotsHidden"], false) << "nor does it show the pattern";
    Release();
    Cell(0, 0);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1) << "the next touch plays";
}

TEST_F(Flow, ABetterSolveIsANewBest) {
    store.SetInt("Quorvel.BestScore.Puzzle#3", 6);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_EQ(Text("BestScoreText"), "Best: 6");
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#3"), 4);
    EXPECT_EQ(Text("BestScoreText"), "Best: 4");
    Seconds(2);
    EXPECT_GT(Alpha("PuzzleSolvedNewBestText"), 0.4f);
    EXPECT_GT(Alpha("PuzzleSolvedNewBestArrow"), 0.4f);
}

// Matching the stored best is no new best: nothing shown, nothing stored or reported again.
TEST_F(Flow, AnEqualSolveShowsNoNewBestAndReportsNothing) {
    store.SetInt("Quorvel.BestScore.Puzzle#3", 4);
    store.SetInt("Quorvel.LoggedInGooglePlay", 1);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    const auto reportsAtEntry = game->world().log().lines();
    ASSERT_EQ(reportsAtEntry, std::vector<std::string>{"Update Score Success"}) << "the stored best, at entry";
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    ASSERT_EQ(Dump()["puzzleSolved"], true);
    EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#3"), 4);
    EXPECT_EQ(Text("BestScoreText"), "Best: 4");
    Seconds(2);
    EXPECT_GT(Alpha("TapToContinue"), 0) << "the solved screen is up";
    EXPECT_EQ(Alpha("PuzzleSolvedNewBestText"), 0);
    EXPECT_EQ(Alpha("PuzzleSolvedNewBestArrow"), 0);
    EXPECT_EQ(game->world().log().lines(), reportsAtEntry) << "an equal count is not reported";
}

// Once solved, the board is no longer the player's: a touch on it leads on like any other.
TEST_F(Flow, ATouchOnTheBoardOfASolvedLevelLeadsOnAndTurnsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    ASSERT_EQ(Dump()["puzzleSolved"], true);
    const auto solved = Dump()["board"]["moving"];
    Seconds(1.1f);  // past the too-early wait
    Cell(0, 0, 0.5f);
    EXPECT_EQ(Dump()["board"]["moving"], solved);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 4);
    Seconds(0.7f);
    EXPECT_EQ(Level(), 4);
}

TEST_F(Flow, UndoUndoesMovesOneByOneAndDimsAtZero) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Cell(0, 0);  // a first move that lasts one frame
    EXPECT_EQ(Alpha("UndoButtonText"), 1);
    Cell(0, 0);
    Tap(kUndo, 0.5f);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 1);
    EXPECT_EQ(Text("CurrentMovesText"), "Moves: 1");
    Tap(kUndo, 0.5f);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0);
    EXPECT_EQ(Dump()["board"]["movesList"].size(), 0u);
    EXPECT_EQ(Alpha("UndoButtonText"), 0.25f);
    Tap(kUndo, 0.5f);  // dimmed: nothing to undo
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0);
}

TEST_F(Flow, UndoAnswersAsSoonAsTheFirstMoveHasSettled) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Cell(0, 0, 0.34f);  // the dots are at rest; the glyph is still brightening
    ASSERT_LT(Alpha("UndoButtonText"), 1);
    Tap(kUndo, 0.5f);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0);
}

// Two squares side by side, so that the last move and the first are different turns.
TEST_F(Flow, UndoTurnsBackTheLastOfTwoDifferentSquares) {
    ASSERT_NO_FATAL_FAILURE(StartSettled({"two_squares.json"}));
    const auto start = Dump()["board"]["moving"];
    Cell(0, 0);
    const auto afterFirst = Dump()["board"]["moving"];
    Cell(1, 0);
    ASSERT_NE(Dump()["board"]["moving"], afterFirst);
    Seconds(0.5f);
    Tap(kUndo, 0.5f);
    EXPECT_EQ(Dump()["board"]["moving"], afterFirst);
    EXPECT_EQ(Dump()["board"]["movesList"], ParsedJson("[[0, 0]]"));
    Tap(kUndo, 0.5f);
    EXPECT_EQ(Dump()["board"]["moving"], start);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0);
}

TEST_F(Flow, ResetRestoresTheStartAndIgnoresTouchesMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    const auto start = Dump()["board"]["moving"];
    Cell(0, 0);
    Cell(0, 0);
    Tap(kMenuButton);
    ASSERT_TRUE(MenuOpen());
    Press(CentreOf(kReset));
    Release();
    Frames(1);  // the request is carried out
    EXPECT_FALSE(MenuOpen());
    Cell(0, 0, 0.1f);  // inside the 0.25 s of the reset
    Seconds(0.3f);
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], 0);
    EXPECT_EQ(Text("CurrentMovesText"), "Moves: 0");
    EXPECT_EQ(Dump()["board"]["moving"], start);
}

// The column the first move leaves alone is already in place when the reset starts; the board
// must take moves there afterwards, at the normal speed again.
TEST_F(Flow, AfterAResetTheBoardTakesMovesAgainEverywhere) {
    ASSERT_NO_FATAL_FAILURE(StartSettled({"two_squares.json"}));
    const auto start = Dump()["board"]["moving"];
    Cell(0, 0);
    Tap(kMenuButton);
    ASSERT_TRUE(MenuOpen());
    Press(CentreOf(kReset));
    Release();
    Seconds(0.5f);
    ASSERT_EQ(Dump()["board"]["moving"], start);
    for (int k = 1; k <= 2; ++k) {
        Cell(1, 0, 0.4f);  // a normal turn takes a third of a second
        EXPECT_EQ(Dump()["board"]["playerMovesNumber"], k);
    }
    EXPECT_NE(Dump()["board"]["moving"], start);
}

TEST_F(Flow, ArrowsChangeLevelAndADimmedArrowOnlyBrightens) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 4);
    store.SetInt("Quorvel.LastFinishedPuzzle", 5);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    EXPECT_TRUE(Shown("PreviousPuzzleButton"));
    EXPECT_TRUE(Shown("NextPuzzleButton"));
    Cell(0, 0);
    EXPECT_EQ(Alpha("NextPuzzleButton"), 0.25f);
    Tap(kNext, 0.1f);
    Seconds(0.8f);
    EXPECT_EQ(Level(), 4) << "the first touch only brightens the dimmed arrow";
    EXPECT_EQ(Alpha("NextPuzzleButton"), 1);
    Tap(kNext, 0.55f);
    EXPECT_EQ(Level(), 4) << "the level changes after 0.6 s";
    Seconds(0.1f);
    EXPECT_EQ(Level(), 5);
    Seconds(0.5f);
    Tap(kPrevious, 0.7f);
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), 4);
}

TEST_F(Flow, AHeldArrowSkipsFasterAndFasterToTheEndPage) {
    store.SetInt("Quorvel.LastFinishedPuzzle", 5);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Press(CentreOf(kNext));
    std::vector<int> changes;
    int last = Level();
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        if (Level() != last && Level() != -1) {
            changes.push_back(frame);
            last = Level();
        }
    }
    ASSERT_EQ(changes.size(), 3u) << "levels 4 and 5, then the end page";
    EXPECT_EQ(last, 2);
    // 0.6 s, then 0.3 s and 0.2 s after each board starts (one frame to start, one to be touched).
    EXPECT_NEAR(changes[0], 36, 2);
    EXPECT_NEAR(changes[1] - changes[0], 18 + 2, 2);
    EXPECT_NEAR(changes[2] - changes[1], 12 + 2, 2);
    EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), 5) << "the end page is never stored";
}

TEST_F(Flow, TheEndPageHidesTheControlsAndLeadsBackToTheLastLevel) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 5);
    store.SetInt("Quorvel.LastFinishedPuzzle", 5);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kNext, 0.8f);
    ASSERT_EQ(Level(), 2);
    for (const char* control : {"PuzzleTitle", "PuzzleDescription", "CurrentMovesText", "BestScoreText",
                                "PreviousPuzzleButton", "NextPuzzleButton", "MenuButton", "UndoButtonText"})
        EXPECT_FALSE(Shown(control)) << control;
    EXPECT_TRUE(Dump()["board"].is_null());
    Escape();
    EXPECT_FALSE(game->quit()) << "the screen ignores input while the page shows";
    Seconds(1);
    const auto* back = game->world().FindByPath("NoMoreLevels/BackButton/Label")->GetComponent<UIText>();
    EXPECT_GT(back->color.a, 0.5f) << "the page fades its texts in";
    Tap("NoMoreLevels/BackButton", 0.2f);
    EXPECT_EQ(Level(), 5);
    EXPECT_EQ(Text("PuzzleTitle"), "#3");
    EXPECT_TRUE(Shown("MenuButton"));
}

TEST_F(Flow, AStoredLevelPastTheLastShowsTheEndPage) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 9);
    store.SetInt("Quorvel.LastFinishedPuzzle", 8);
    ASSERT_NO_FATAL_FAILURE(Start());
    Seconds(0.5f);
    EXPECT_EQ(Level(), 2);
    Tap("NoMoreLevels/BackButton", 0.2f);
    EXPECT_EQ(Level(), 5);
}

TEST_F(Flow, StoredValuesThatDisagreeAreMended) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 5);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(store.GetInt("Quorvel.LastFinishedPuzzle"), 4);
    EXPECT_EQ(Level(), 5);
    EXPECT_FALSE(Shown("NextPuzzleButton"));
}

TEST_F(Flow, ALevelWithoutLeaderboardShowsNoLogoAndKeepsTheNextArrowOff) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 4);
    store.SetInt("Quorvel.LastFinishedPuzzle", 3);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    Seconds(2);
    EXPECT_FALSE(Shown("NextPuzzleButton"));
    EXPECT_EQ(Screen().SolvedScreen.PuzzleSolvedLeaderboardLogo->color.a, 0);
    EXPECT_GT(Alpha("TapToContinue"), 0);
    Tap(kNext, 1.2f);  // anywhere leads on, the arrow's place included
    EXPECT_EQ(Level(), 5);
}

TEST_F(Flow, TheTutorialFadesInAndOutWithItsLevel) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 5);
    store.SetInt("Quorvel.LastFinishedPuzzle", 4);
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* hint = game->world().FindByPath("Level/Tutorial/Hint")->GetComponent<UIText>();
    EXPECT_LT(hint->color.a, 0.1f);
    Seconds(1.2f);
    EXPECT_EQ(hint->color.a, 1);
    for (int k = 0; k < 4; ++k) Cell(0, 0);
    Seconds(0.6f);
    EXPECT_EQ(hint->color.a, 0) << "solving fades the tutorial out over 0.5 s";
}

}  // namespace
}  // namespace qv::test
