// The two quick parts of the hint's search, each alone against the proved fewest: the beam search
// on the shipped starts, whose goals are re-paired as dots move (a sum left stale after a
// re-pairing ranks positions wrong, and its ways grow long), and the finish in a window round the
// unmatched cells, which needs room to turn on every side of them.
#include "game/solver/beam_search.h"

#include <gtest/gtest.h>

#include "game/solver/distance_table.h"
#include "game/solver/packed_search.h"
#include "game/solver/perimeter.h"
#include "game/solver/solver.h"
#include "game/solver/window_finish.h"
#include "tests/levels/board_states.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/board_puzzle.h"
#include "tools/level_editor/level_facts.h"
#include "tools/level_editor/solver.h"

namespace qv::test {
namespace {

std::optional<std::vector<std::size_t>> Beam(const solver::Puzzle& puzzle, const solver::Position& start, int width,
                                             const solver::Perimeter* perimeter = nullptr) {
    const solver::DistanceTable table(puzzle);
    solver::BeamSearch beam(puzzle, table, start, width, 400, 10'000, perimeter);
    for (std::size_t positions = 1'000'000; !beam.Step(positions); positions = 1'000'000) {
    }
    return beam.solution();
}

// The hint's first try, on levels 11 to 27, whose starts it was tuned on: each way within a few
// moves of the proved par.
TEST(BeamSearch, FindsWaysCloseToTheParOfTheShippedStarts) {
    constexpr int kMostOver = 4;
    const auto levels = ShippedLevels();
    for (std::size_t k = 10; k < 27; ++k) {
        SCOPED_TRACE(levels[k].filename().string());
        const auto facts = editor::Measure(*editor::LevelSession::Open(levels[k]), false);
        const editor::BoardPuzzle board(facts.start);
        const auto way = Beam(board.puzzle(), board.Encode(facts.start.moving), 128);
        ASSERT_TRUE(way) << "no way found";
        EXPECT_LE(static_cast<int>(way->size()), facts.par + kMostOver) << "par " << facts.par;
        solver::Position p = board.Encode(facts.start.moving);
        for (std::size_t square : *way) board.puzzle().Turn(p, square);
        EXPECT_TRUE(board.puzzle().Solved(p));
    }
}

// A beam that ends its ways in the perimeter, from the shipped starts and a few turns off them:
// every way solves the board, none is longer than the beam's own, and some are shorter.
TEST(BeamSearch, WaysThroughThePerimeterAreNeverLonger) {
    if (!solver::kPerimeterBuilt) GTEST_SKIP() << "this build makes no perimeter";
    const auto levels = ShippedLevels();
    int shorter = 0;
    for (std::size_t k = 10; k < 30; ++k) {
        SCOPED_TRACE(levels[k].filename().string());
        const auto facts = editor::Measure(*editor::LevelSession::Open(levels[k]), false);
        for (const int off : {0, 6}) {
            const editor::BoardState start = Scrambled(facts.start, off, static_cast<int>(k));
            const editor::BoardPuzzle board(start);
            const solver::PackedPuzzle packing(board.puzzle());
            ASSERT_TRUE(packing.fits());
            const solver::Perimeter perimeter(packing, 20'000);
            const solver::Position from = board.Encode(start.moving);
            const auto plain = Beam(board.puzzle(), from, 64);
            const auto through = Beam(board.puzzle(), from, 64, &perimeter);
            ASSERT_TRUE(plain && through);
            EXPECT_LE(through->size(), plain->size());
            shorter += through->size() < plain->size() ? 1 : 0;
            solver::Position p = from;
            for (std::size_t square : *through) board.puzzle().Turn(p, square);
            EXPECT_TRUE(board.puzzle().Solved(p));
        }
    }
    EXPECT_GT(shorter, 0);
}

// A few turns from solved, the unmatched cells lie close together and the window round them holds
// a shortest way back: one cell of room on every side of them, or a square reaching out below or
// to the left of them is missed.
TEST(WindowFinish, FindsTheFewestMovesNearSolved) {
    int checked = 0;
    for (const int colors : {2, 3, 4})  // up to four pack, for the exact search
        for (const editor::Cell square : Patterned(5, 5, colors).TurnableSquares())
            for (int turns = 1; turns <= 3; ++turns) {
                SCOPED_TRACE(std::to_string(colors) + " colours, square " + std::to_string(square.i) + "," +
                             std::to_string(square.j) + " turned " + std::to_string(turns));
                editor::BoardState start = Patterned(5, 5, colors);
                for (int k = 0; k < turns; ++k) start.Turn(square);
                const auto exact = editor::FewestMoves(start);
                ASSERT_TRUE(exact.solved);
                if (exact.moves.empty()) continue;
                const editor::BoardPuzzle board(start);
                const auto finish = solver::FinishInWindow(board.puzzle(), board.Encode(start.moving), 200'000);
                ASSERT_TRUE(finish);
                EXPECT_EQ(finish->size(), exact.moves.size());
                ++checked;
            }
    EXPECT_GT(checked, 100);

    // Square (1, 1) turned on cells where only its right column changes colour: the way back turns
    // it, one column left of every unmatched cell.
    editor::BoardState lowSide = Patterned(4, 4, 2);
    const auto paint = [&](int i, int j, DotColor c) { lowSide.squares[lowSide.index({i, j})] = c; };
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) paint(i, j, (i + j) % 2 ? DotColor::Pink : DotColor::Purple);
    paint(1, 1, DotColor::Red);
    paint(2, 1, DotColor::Red);
    paint(1, 2, DotColor::Red);
    paint(2, 2, DotColor::Blue);
    paint(3, 1, DotColor::Yellow);
    paint(3, 2, DotColor::Green);
    lowSide.moving = lowSide.squares;
    lowSide.Turn({1, 1});
    ASSERT_EQ(lowSide.UnmatchedCells().size(), 2u);
    const auto exact = editor::FewestMoves(lowSide);
    ASSERT_TRUE(exact.solved);
    const editor::BoardPuzzle board(lowSide);
    const auto finish = solver::FinishInWindow(board.puzzle(), board.Encode(lowSide.moving), 200'000);
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->size(), exact.moves.size());
}

}  // namespace
}  // namespace qv::test
