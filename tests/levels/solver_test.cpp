// The solver's fewest moves, against a plain search from the start alone, on small boards with and
// without holes and dots on the edges; the search from both ends and the depth-first search each
// alone; and what they say when they cannot answer.
#include "tools/level_editor/solver.h"

#include "game/solver/background_search.h"
#include "game/solver/budgets.h"
#include "tools/level_editor/board_puzzle.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "tests/levels/board_states.h"

namespace qv::test {
namespace {

using editor::BoardState;
using editor::Cell;
using editor::FewestMoves;

// Breadth-first from the start alone, turning squares clockwise as the player does.
int PlainDistance(const BoardState& start) {
    std::map<std::vector<std::optional<DotColor>>, int> seen{{start.moving, 0}};
    std::deque<BoardState> queue{start};
    while (!queue.empty()) {
        const BoardState now = queue.front();
        queue.pop_front();
        if (now.Solved()) return seen.at(now.moving);
        for (Cell square : now.TurnableSquares()) {
            BoardState next = now;
            next.Turn(square);
            if (seen.emplace(next.moving, seen.at(now.moving) + 1).second) queue.push_back(next);
        }
    }
    return -1;
}

TEST(Solver, FindsTheFewestMovesAndTheySolveTheBoard) {
    const BoardState boards[] = {Patterned(3, 3, 3), Patterned(4, 3, 2), Patterned(3, 3, 3, {{2, 2}}),
                                 Patterned(4, 3, 3, {{0, 2}, {3, 0}})};
    for (const BoardState& solved : boards)
        for (int seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::to_string(solved.width) + " x " + std::to_string(solved.height) + ", seed " +
                         std::to_string(seed));
            BoardState start = Scrambled(solved, 40, seed);
            const auto result = FewestMoves(start);
            ASSERT_TRUE(result.solved) << result.why;
            EXPECT_EQ(static_cast<int>(result.moves.size()), PlainDistance(start));
            for (Cell move : result.moves) start.Turn(move);
            EXPECT_TRUE(start.Solved());
        }
}

// Small enough for the plain search; on boards of two rows or columns every dot is on an edge,
// where it can only step one way along it.
const BoardState kDepthBoards[] = {Patterned(3, 3, 3), Patterned(5, 2, 3), Patterned(2, 6, 3),
                                   Patterned(3, 3, 3, {{2, 2}}), Patterned(4, 3, 3, {{0, 2}, {3, 0}}),
                                   Patterned(4, 3, 4, {{1, 1}})};

// Alone, and ending at perimeters of a few positions (every way meets one deep in the search) and
// of many (near the start).
TEST(Solver, TheDepthFirstSearchProvesTheFewestMoves) {
    for (const BoardState& solved : kDepthBoards)
        for (const std::size_t perimeter : {std::size_t{0}, std::size_t{60}, std::size_t{5000}})
        for (int seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::to_string(solved.width) + " x " + std::to_string(solved.height) + ", seed " +
                         std::to_string(seed) + ", perimeter " + std::to_string(perimeter));
            BoardState start = Scrambled(solved, 40, seed);
            const solver::Solution result = editor::Shortest(start, {perimeter, {64, 50'000'000, 60}});
            ASSERT_TRUE(result.found) << result.why;
            EXPECT_TRUE(result.proved) << result.why;
            EXPECT_EQ(static_cast<int>(result.moves.size()), PlainDistance(start));
            EXPECT_EQ(result.atLeast, static_cast<int>(result.moves.size()));
            for (board::Cell move : result.moves) start.Turn({move.i, move.j});
            EXPECT_TRUE(start.Solved());
        }
}

// Out of budget, the solver still answers with a solution, says it is not proved, and gives a
// lower bound that holds.
TEST(Solver, WithoutTheBudgetToProveItSaysSo) {
    for (int seed = 1; seed <= 4; ++seed) {
        BoardState start = Scrambled(Patterned(4, 3, 3), 60, seed);
        const int fewest = PlainDistance(start);
        const solver::Solution result = editor::Shortest(start, {0, {8, 50, 60}});
        ASSERT_TRUE(result.found);
        EXPECT_LE(result.atLeast, fewest);
        EXPECT_GE(static_cast<int>(result.moves.size()), fewest);
        if (!result.proved) {
            EXPECT_EQ(result.why,
                      "the shortest solution found; none takes fewer than " + std::to_string(result.atLeast) + " moves");
        }
        for (board::Cell move : result.moves) start.Turn({move.i, move.j});
        EXPECT_TRUE(start.Solved());
    }
}

TEST(Solver, ASolvedBoardTakesNoMoveAndOneTurnBackTakesOne) {
    BoardState board = Patterned(3, 3, 2);
    EXPECT_TRUE(FewestMoves(board).solved);
    EXPECT_TRUE(FewestMoves(board).moves.empty());
    // The stepped search too, as a hint runs it, on its own thread or not.
    const editor::BoardPuzzle solved(board);
    const auto tables = std::make_shared<const solver::BoardTables>(solved.puzzle(), 1000);
    solver::Search search(tables, solved.Encode(board.moving), solver::kHintBudget);
    EXPECT_TRUE(search.Step(10));
    EXPECT_TRUE(search.Result().found && search.Result().proved && search.Result().moves.empty());
    solver::BackgroundSearch background(nullptr, solved.puzzle(), solved.Encode(board.moving), {solver::kHintBudget}, 1, 0);
    ASSERT_TRUE(background.Poll());
    EXPECT_TRUE(background.Poll()->solution.moves.empty());
    EXPECT_TRUE(background.Poll()->solution.proved);
    for (int k = 0; k < 3; ++k) board.Turn({1, 0});  // three turns forward are one back
    const auto result = FewestMoves(board);
    ASSERT_TRUE(result.solved);
    EXPECT_EQ(result.moves, (std::vector<Cell>{{1, 0}}));
}

TEST(Solver, SaysWhyItHasNoAnswer) {
    BoardState start = Scrambled(Patterned(4, 4, 4), 200, 3);
    const int fewest = static_cast<int>(FewestMoves(start).moves.size());
    ASSERT_GT(fewest, 3);
    const auto limited = FewestMoves(start, {.maxMoves = fewest - 1});
    EXPECT_FALSE(limited.solved);
    EXPECT_EQ(limited.atLeast, fewest);
    EXPECT_EQ(limited.why, "no solution within " + std::to_string(fewest - 1) + " moves");
    const auto crowded = FewestMoves(start, {.maxMoves = 60, .maxPositions = 50});
    EXPECT_FALSE(crowded.solved);
    EXPECT_GT(crowded.atLeast, 0);
    EXPECT_LT(crowded.atLeast, fewest + 1);
    EXPECT_EQ(crowded.why, "the search stopped at 50 positions");

    BoardState repainted = Patterned(3, 3, 2);
    repainted.moving[0] = DotColor::Green;
    EXPECT_EQ(FewestMoves(repainted).why,
              "the moving dots' colours are not the square dots' colours: no arrangement solves it");
    EXPECT_EQ(editor::Shortest(repainted).why,
              "the moving dots' colours are not the square dots' colours: no arrangement solves it");
    BoardState stuck = Patterned(3, 3, 2, {{1, 1}});  // every square touches the hole
    std::swap(stuck.moving[0], stuck.moving[1]);      // a Red and a Blue dot, in no square that turns
    EXPECT_EQ(FewestMoves(stuck).why, "no sequence of moves solves this board");
    for (std::size_t packed : {std::size_t{0}, std::size_t{1000}}) {
        const solver::Solution none = editor::Shortest(stuck, {packed, {}});
        EXPECT_FALSE(none.found);
        EXPECT_EQ(none.why, "no sequence of moves solves this board");
    }
    std::string why;
    EXPECT_FALSE(editor::Packable(Patterned(8, 8, 6), why));
    EXPECT_EQ(why, "the solver takes boards whose dots fit 64 bits at 3 bits a dot; this one has 64 dots");
    EXPECT_TRUE(editor::Packable(Patterned(8, 8, 2), why)) << "two colours take a bit a dot";
}

}  // namespace
}  // namespace qv::test
