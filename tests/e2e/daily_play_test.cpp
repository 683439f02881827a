// The day's puzzle played end to end: the menu's Daily opens the rule's board in place of the level,
// a solve keeps the day's best and its moves for the services and counts in the level list's line,
// and the level played before comes back, its progress and its kept play untouched; the day's own
// moves are kept apart and come back on a restart that day.
#include <gtest/gtest.h>

#include "game/daily/daily_rule.h"
#include "game/progress/daily_record.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class DailyPlay : public GameTest {
protected:
    static constexpr const char* kDaily = "Canvas/MenuPanel/DailyButton";
    const daily::DailyDate today = *daily::ParseDate("2027-01-06");

    void SetUp() override { DailyRecord::SetToday(today); }
    void TearDown() override {
        GameTest::TearDown();
        DailyRecord::SetToday(std::nullopt);
    }
    void OpenDaily() {
        Tap(kMenuButton);
        ASSERT_TRUE(MenuOpen());
        EXPECT_EQ(game->world().FindByPath(kDaily)->GetComponent<UIText>()->text, "Daily 2027-01-06");
        Tap(kDaily);
        Seconds(1.5f);  // the level leaves, the par is proved, the day's board comes in
    }
    // The moves that solve the day, from the rule's own start.
    std::vector<board::Cell> Solution() {
        const LevelFile level = daily::MakeDailyLevel(today);
        return solver::Solve(daily::PuzzleOf(level), daily::StartOf(level)).moves;
    }
    // On level 4, opens the day's puzzle and makes its first solving move; the moves that solve it.
    std::vector<board::Cell> TurnTheDayOnceFromLevelFour() {
        store.SetInt("Quorvel.LastPlayedPuzzle", 4);
        store.SetInt("Quorvel.LastFinishedPuzzle", 3);
        StartSettled();
        OpenDaily();
        const std::vector<board::Cell> moves = Solution();
        if (!moves.empty()) Cell(moves[0].i, moves[0].j);
        return moves;
    }
};

TEST_F(DailyPlay, OpensTheDaysBoardFromTheMenuAndKeepsItsBest) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 3);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Cell(0, 0);  // a move on the level, kept for its resume
    const std::string kept = store.GetString("Quorvel.Play");
    ASSERT_FALSE(kept.empty());

    ASSERT_NO_FATAL_FAILURE(OpenDaily());
    const LevelFile level = daily::MakeDailyLevelWithPar(today);
    Json dump = Dump();
    EXPECT_EQ(dump["board"]["Width"], Json(level.width));
    EXPECT_EQ(dump["board"]["Height"], Json(level.height));
    EXPECT_EQ(dump["par"], Json(level.par));
    EXPECT_EQ(Text("PuzzleTitle"), "Daily");

    const std::vector<board::Cell> moves = Solution();
    ASSERT_EQ(static_cast<int>(moves.size()), level.par);
    for (const board::Cell& square : moves) Cell(square.i, square.j);
    Seconds(1);
    dump = Dump();
    EXPECT_EQ(dump["puzzleSolved"], true);
    EXPECT_EQ(store.GetInt("Quorvel.Daily.Best.2027-01-06"), level.par);
    EXPECT_TRUE(store.HasKey("Quorvel.Services.Solution." + level.leaderboard)) << "sent when online";
    EXPECT_EQ(store.GetInt("Quorvel.LastPlayedPuzzle"), 3);
    EXPECT_EQ(store.GetInt("Quorvel.LastFinishedPuzzle"), 0) << "the day is no level of the list";
    EXPECT_EQ(store.GetString("Quorvel.Play"), kept) << "the level's kept play waits for it";

    // Leading on, as a tap on the solved screen does, goes back to the level, resumed where it was left.
    Press(kEmptySpot);
    Release();
    Seconds(2);
    dump = Dump();
    EXPECT_EQ(dump["level"], Json(3));
    EXPECT_EQ(dump["board"]["playerMovesNumber"], Json(1));
    EXPECT_EQ(DailyRecord::Standing(today), "Daily 2027-01-06: solved in " + std::to_string(level.par) + " moves, 1 day in a row");
}

// A restart comes back on the day's puzzle where it was left, that day; the next day, on the level.
TEST_F(DailyPlay, ARestartOnTheDaysPuzzleComesBackOnItThatDayWithItsMoves) {
    const std::vector<board::Cell> moves = TurnTheDayOnceFromLevelFour();
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(store.GetString("Quorvel.Play").empty()) << "the level's own kept play is apart";
    ASSERT_FALSE(store.GetString("Quorvel.Daily.Play").empty());

    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Seconds(1.5f);  // the par is proved again
    EXPECT_EQ(Text("PuzzleTitle"), "Daily");
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], Json(1));
    EXPECT_EQ(Dump()["board"]["movesList"][0][0], Json(moves[0].i));

    DailyRecord::SetToday(today.Next());
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Seconds(1.5f);
    EXPECT_EQ(Dump()["level"], Json(4));
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], Json(0));
}

// Leaving the day's puzzle by its arrow: the next start is on the level, and the day's moves wait
// for the menu's Daily.
TEST_F(DailyPlay, TheDaysMovesWaitWhileTheLevelIsPlayed) {
    const std::vector<board::Cell> moves = TurnTheDayOnceFromLevelFour();
    ASSERT_FALSE(moves.empty());
    for (int k = 0; k < 2; ++k) {  // a dimmed arrow first brightens
        Frames(1, {KeyEvent(Key::N)});
        Seconds(1);
    }
    Seconds(1);
    ASSERT_EQ(Dump()["level"], Json(4));

    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Seconds(1.5f);
    EXPECT_EQ(Dump()["level"], Json(4));
    ASSERT_NO_FATAL_FAILURE(OpenDaily());
    EXPECT_EQ(Text("PuzzleTitle"), "Daily");
    EXPECT_EQ(Dump()["board"]["playerMovesNumber"], Json(1));
}

}  // namespace
}  // namespace qv::test
