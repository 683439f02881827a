// The matching bound against the least-cost assignment made afresh, colour by colour, as dots move:
// its costs kept by the cells a colour's dots hold must never answer for another board or another
// colour on the same thread.
#include "game/solver/matching_bound.h"

#include <gtest/gtest.h>

#include "game/solver/assignment.h"
#include "tests/levels/board_states.h"
#include "tools/level_editor/board_puzzle.h"

namespace qv::test {
namespace {

// Each colour's least steps, with no kept costs: every unmatched dot of it matched to a cell of it.
solver::MatchingBound::Costs Afresh(const solver::Puzzle& puzzle, const solver::DistanceTable& table,
                                    const solver::Position& p) {
    solver::MatchingBound::Costs costs{};
    for (int color = 0; color < solver::MatchingBound::kMaxColors; ++color) {
        std::vector<std::size_t> dots, cells;
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (p[k] == puzzle.targets()[k]) continue;
            if (p[k] == color) dots.push_back(k);
            if (puzzle.targets()[k] == color) cells.push_back(k);
        }
        if (dots.empty()) continue;
        std::vector<int> cost;
        for (std::size_t a : dots)
            for (std::size_t b : cells) cost.push_back(table.Steps(a, b));
        std::vector<std::size_t> columns;
        costs[static_cast<std::size_t>(color)] = solver::MinimumAssignment(cost, dots.size(), columns);
    }
    return costs;
}

TEST(MatchingBound, KeptCostsAreThoseOfTheBoardAndColourAsked) {
    // Two boards of one size whose colours lie apart: the same cells held mean other costs.
    const editor::BoardState boards[] = {Patterned(6, 5, 2), Patterned(6, 5, 3), Patterned(5, 6, 3, {{2, 2}})};
    std::vector<std::unique_ptr<editor::BoardPuzzle>> puzzles;
    std::vector<std::unique_ptr<solver::DistanceTable>> tables;
    std::vector<std::unique_ptr<solver::MatchingBound>> bounds;
    for (const auto& b : boards) {
        puzzles.push_back(std::make_unique<editor::BoardPuzzle>(b));
        tables.push_back(std::make_unique<solver::DistanceTable>(puzzles.back()->puzzle()));
        bounds.push_back(std::make_unique<solver::MatchingBound>(puzzles.back()->puzzle(), *tables.back()));
    }
    int checked = 0;
    for (int seed = 1; seed <= 30; ++seed)
        for (std::size_t k = 0; k < std::size(boards); ++k) {  // the boards in turn, on one thread
            const solver::Puzzle& puzzle = puzzles[k]->puzzle();
            solver::Position p = puzzles[k]->Encode(Scrambled(boards[k], seed, seed).moving);
            solver::MatchingBound::Costs costs = bounds[k]->Of(p);
            ASSERT_EQ(costs, Afresh(puzzle, *tables[k], p));
            // On along a turn at a time, as the depth-first search keeps them.
            for (std::size_t s = 0; s < puzzle.squares().size(); s += 3) {
                puzzle.Turn(p, s);
                bounds[k]->Turned(p, s, costs);
                ASSERT_EQ(costs, Afresh(puzzle, *tables[k], p)) << "seed " << seed << ", board " << k;
                ++checked;
            }
        }
    EXPECT_GT(checked, 500);
}

// Two boards alike but for two cells' colours, asked of the same position in turn: each its own.
TEST(MatchingBound, KeptCostsAreNotAnotherBoardsOfTheSameCells) {
    const editor::BoardState first = Patterned(6, 5, 3);
    editor::BoardState second = first;
    std::swap(second.squares[28], second.squares[29]);
    ASSERT_NE(second.squares[28], first.squares[28]);
    const editor::BoardPuzzle a(first), b(second);
    const solver::DistanceTable tableA(a.puzzle()), tableB(b.puzzle());
    const solver::MatchingBound boundA(a.puzzle(), tableA), boundB(b.puzzle(), tableB);
    int differ = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        const auto moving = Scrambled(first, 12, seed).moving;
        const solver::Position pa = a.Encode(moving), pb = b.Encode(moving);
        ASSERT_EQ(pa, pb);
        EXPECT_EQ(boundA.Of(pa), Afresh(a.puzzle(), tableA, pa));
        EXPECT_EQ(boundB.Of(pb), Afresh(b.puzzle(), tableB, pb));
        differ += boundA.Of(pa) != boundB.Of(pb) ? 1 : 0;
    }
    EXPECT_GT(differ, 0);
}

}  // namespace
}  // namespace qv::test
