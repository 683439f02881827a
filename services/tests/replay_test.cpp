// Move lists replayed on a level's start: only a list the game could have played to the solve
// counts, and its score is its length.
#include <gtest/gtest.h>

#include "services/levels/replay.h"
#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

const LevelBoard& Small() { return *TestLevels().Find("test.small"); }
const LevelBoard& Holed() { return *TestLevels().Find("test.holed"); }

TEST(Replay, TheLevelsStartUnsolvedAndTheirSolutionsSolveThem) {
    for (const LevelBoard* level : {&Small(), &Holed()}) {
        SCOPED_TRACE(level->file);
        ASSERT_FALSE(Solved(level->start, level->squares)) << "a test level must not start solved";
        const Moves moves = Solution(*level);
        const ReplayResult replay = Replay(*level, moves);
        EXPECT_TRUE(replay.solved) << replay.error;
        EXPECT_EQ(replay.score, static_cast<int>(moves.size()));
    }
}

TEST(Replay, RefusesWhatTheGameCouldNotHavePlayed) {
    const Moves solution = Solution(Holed());
    Moves unfinished(solution.begin(), solution.end() - 1);
    Moves pastTheSolve = solution;
    for (int k = 0; k < 4; ++k) pastTheSolve.push_back(solution.back());
    Moves throughTheHole = solution;
    throughTheHole.insert(throughTheHole.begin(), board::Cell{1, 1});  // its upper-right cell is the hole
    struct Case {
        const char* what;
        Moves moves;
        const char* error;
    };
    const std::vector<Case> cases{
        {"no moves", {}, "no moves"},
        {"stops short", unfinished, "do not end on a solved board"},
        {"goes on after the solve", pastTheSolve, "solved after move"},
        {"turns a square with a hole", throughTheHole, "move 1 [1, 1] is not a square that can turn"},
        {"turns off the board", {{2, 0}}, "move 1 [2, 0] is not a square"},
        {"turns below the board", {{-1, 0}}, "move 1 [-1, 0] is not a square"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayResult replay = Replay(Holed(), c.moves);
        EXPECT_FALSE(replay.solved);
        EXPECT_NE(replay.error.find(c.error), std::string::npos) << replay.error;
    }
}

}  // namespace
}  // namespace qv::services::test
