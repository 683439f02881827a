// The solver's packed turn against the board model's turn, square by square and both ways, on
// boards with holes in two to six colours (one, two and three bits a dot).
#include "tools/level_editor/packed_board.h"

#include <gtest/gtest.h>

#include "tests/levels/board_states.h"

namespace qv::test {
namespace {

using editor::BoardState;
using editor::Cell;
using editor::PackedBoard;

BoardState Scrambled(int width, int height, int colors, const std::vector<Cell>& holes, int seed) {
    return test::Scrambled(Patterned(width, height, colors, holes), 40, seed);
}

TEST(PackedBoard, TurnsAsTheBoardModelTurns) {
    struct Case {
        int width, height, colors;
        std::vector<Cell> holes;
    } cases[] = {
        {4, 4, 2, {}}, {5, 4, 3, {{0, 0}, {4, 3}}}, {4, 3, 4, {{1, 1}}}, {4, 4, 5, {{3, 0}}}, {3, 3, 6, {{2, 2}}},
    };
    for (const Case& c : cases)
        for (int seed = 0; seed < 5; ++seed) {
            const BoardState start = Scrambled(c.width, c.height, c.colors, c.holes, seed);
            const PackedBoard packed(start);
            ASSERT_TRUE(packed.fits());
            const PackedBoard::Position p = packed.Pack(start.moving);
            ASSERT_EQ(packed.Unpack(p), start.moving);
            ASSERT_EQ(packed.squares(), start.TurnableSquares());
            for (std::size_t s = 0; s < packed.squares().size(); ++s)
                for (bool back : {false, true}) {
                    BoardState turned = start;
                    turned.Turn(packed.squares()[s], back);
                    EXPECT_EQ(packed.Unpack(packed.Turn(p, s, back)), turned.moving)
                        << c.width << " x " << c.height << " in " << c.colors << ", square " << s << (back ? " back" : "");
                }
        }
}

}  // namespace
}  // namespace qv::test
