// The leaderboard card as the player opens it from the menu: titled with the level's number.
#include <gtest/gtest.h>

#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

class LeaderboardCard : public GameTest {};

TEST_F(LeaderboardCard, IsTitledWithTheLevelsNumberNotItsId) {
    store.SetInt("Quorvel.BestScore.Puzzle#3", 7);
    ASSERT_NO_FATAL_FAILURE(StartSettled());
    Tap(kMenuButton);
    Tap(kSignIn);
    Frames(2);
    Seconds(0.6f);
    Tap(kShare);
    ASSERT_EQ(Dump()["services"]["leaderboardShown"], "level-1");
    const auto lines = game->services().screen().Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Level 1");
    EXPECT_EQ(lines[1], "Leaderboard");
    EXPECT_EQ(lines[2], "1. You 7 (you)");
}

}  // namespace
}  // namespace qv::test
