// Move lists replayed on a level's start: only a list the game could have played to the solve
// counts, and its score is its length.
#include <gtest/gtest.h>

#include <set>

#include "services/levels/replay.h"
#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

// The reference points into the catalog that TestLevels keeps for the whole run, so it stays valid
// between tests.
const LevelBoard& Small() { return *TestLevels().Find("test.small"); }
const LevelBoard& Holed() { return *TestLevels().Find("test.holed"); }

// Checks the ground the other tests stand on: the list from Solution really solves each test
// level.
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
    // The bad lists are made from a good one, so each is wrong in one way only.
    const Moves solution = Solution(Holed());
    Moves unfinished(solution.begin(), solution.end() - 1);
    // The last turn is repeated after the board is solved. The replay has to notice the solve on
    // the way, not just judge the board at the end.
    Moves pastTheSolve = solution;
    for (int k = 0; k < 4; ++k) pastTheSolve.push_back(solution.back());
    Moves throughTheHole = solution;
    // Put at the front, it is the first move, and the expected error counts moves from 1.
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

// A move list, found by a breadth-first search from the level's start, that leaves the board
// solved everywhere but in `row`; empty when none is within `depth` moves.
Moves WrongOnlyInRow(const LevelBoard& level, int row, int depth) {
    // Writes the grid as one character per cell, so that boards of the same size can be compared
    // and kept in a set.
    const auto key = [](const ColorGrid& grid) {
        std::string text;
        grid.ForEachCell([&](int i, int j) { text += static_cast<char>(grid.at(i, j)); });
        return text;
    };
    // True when at least one dot in the row is wrong and none is wrong outside it. Holes are
    // skipped.
    const auto wrongOnlyThere = [&](const ColorGrid& grid) {
        bool wrongThere = false, wrongElsewhere = false;
        grid.ForEachCell([&](int i, int j) {
            if (!grid.occupied(i, j) || grid.at(i, j) == level.squares.at(i, j)) return;
            (j == row ? wrongThere : wrongElsewhere) = true;
        });
        return wrongThere && !wrongElsewhere;
    };
    // A layer holds the boards first reached after the same number of moves, each with the list
    // that led there. The start is not itself tested, so a list that is found has at least one
    // move.
    std::vector<std::pair<ColorGrid, Moves>> layer{{level.start, {}}};
    std::set<std::string> seen{key(level.start)};
    for (int d = 0; d < depth; ++d) {
        std::vector<std::pair<ColorGrid, Moves>> next;
        for (const auto& [grid, moves] : layer)
            for (int i = 0; i + 1 < grid.width(); ++i)
                for (int j = 0; j + 1 < grid.height(); ++j) {
                    // The loops stop one short of each edge because a square also covers i + 1 and
                    // j + 1; squares with holes are left out here.
                    if (!grid.CanTurn({i, j})) continue;
                    ColorGrid turned = grid;
                    turned.Turn({i, j}, false);
                    // Solved boards are dropped and never searched from, since a list passing
                    // through one would be refused for going on after the solve. A board seen
                    // before was reached by a list no longer than this one.
                    if (Solved(turned, level.squares) || !seen.insert(key(turned)).second) continue;
                    Moves longer = moves;
                    longer.push_back({i, j});
                    // Layers grow by one move at a time, so the first match is a shortest list.
                    if (wrongOnlyThere(turned)) return longer;
                    next.emplace_back(std::move(turned), std::move(longer));
                }
        layer = std::move(next);
    }
    return {};
}

TEST(Replay, RefusesABoardWrongInOneRowOnly) {
    // The top row and the bottom one are the edges a bound off by one misses.
    for (const LevelBoard* level : {&Small(), &Holed()})
        for (int row : {0, level->start.height() - 1}) {
            SCOPED_TRACE(level->file + ", row " + std::to_string(row));
            const Moves moves = WrongOnlyInRow(*level, row, 12);
            // An empty list must stop the test here, as the replay would refuse it for having no
            // moves and prove nothing about the row.
            ASSERT_FALSE(moves.empty()) << "the test level has no such board near its start";
            const ReplayResult replay = Replay(*level, moves);
            EXPECT_FALSE(replay.solved);
            EXPECT_NE(replay.error.find("do not end on a solved board"), std::string::npos) << replay.error;
        }
}

}  // namespace
}  // namespace qv::services::test
