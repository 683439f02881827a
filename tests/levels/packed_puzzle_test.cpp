// The solver's packed turn and its plain turn against the board model's turn, square by square and
// both ways, on boards with holes in two to six colours (one, two and three bits a dot).
#include "game/solver/packed_search.h"

#include <gtest/gtest.h>

#include "tests/levels/board_states.h"
#include "tools/level_editor/board_puzzle.h"

namespace qv::test {
namespace {

using editor::BoardState;
using editor::Cell;

// The call inside names test:: because this function hides the shared Scrambled of the enclosing
// namespace; unqualified, it would find only this one.
BoardState Scrambled(int width, int height, int colors, const std::vector<Cell>& holes, int seed) {
    return test::Scrambled(Patterned(width, height, colors, holes), 40, seed);
}

TEST(PackedPuzzle, TurnsAsTheBoardModelTurns) {
    // Two colours need one bit a dot, three or four need two, five or six need three. The largest,
    // 4 x 4 in five colours, takes at most 16 * 3 = 48 bits.
    struct Case {
        int width, height, colors;
        std::vector<Cell> holes;
    } cases[] = {
        {4, 4, 2, {}}, {5, 4, 3, {{0, 0}, {4, 3}}}, {4, 3, 4, {{1, 1}}}, {4, 4, 5, {{3, 0}}}, {3, 3, 6, {{2, 2}}},
    };
    for (const Case& c : cases)
        for (int seed = 0; seed < 5; ++seed) {
            const BoardState start = Scrambled(c.width, c.height, c.colors, c.holes, seed);
            const editor::BoardPuzzle board(start);
            const solver::Puzzle& puzzle = board.puzzle();
            const solver::PackedPuzzle packed(puzzle);
            // Checked before Pack, and fatal, since the rest relies on a packed position.
            ASSERT_TRUE(packed.fits());
            const solver::Position position = board.Encode(start.moving);
            const solver::PackedPuzzle::Packed p = packed.Pack(position);
            // The round trip comes first, so that a later mismatch points at the turn and not at
            // the packing.
            ASSERT_EQ(board.Decode(packed.Unpack(p)), start.moving);
            // The loop indexes both lists with s, so their lengths must agree.
            ASSERT_EQ(puzzle.squares().size(), start.TurnableSquares().size());
            for (std::size_t s = 0; s < puzzle.squares().size(); ++s)
                for (bool back : {false, true}) {
                    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " in " +
                                 std::to_string(c.colors) + ", square " + std::to_string(s) + (back ? " back" : ""));
                    // Turn takes an index, so s must name the same square on both sides.
                    ASSERT_EQ(puzzle.squares()[s].cell, start.TurnableSquares()[s]);
                    BoardState turned = start;
                    turned.Turn({puzzle.squares()[s].cell.i, puzzle.squares()[s].cell.j}, back);
                    EXPECT_EQ(board.Decode(packed.Unpack(packed.Turn(p, s, back))), turned.moving);
                    // The plain turn changes its argument in place, hence a fresh copy for each
                    // direction; the packed one returns its result and leaves p as it was.
                    solver::Position plain = position;
                    puzzle.Turn(plain, s, back);
                    EXPECT_EQ(board.Decode(plain), turned.moving);
                }
        }
}

}  // namespace
}  // namespace qv::test
