// Where the keyboard cursor stands and where an arrow takes it: only squares that turn, those
// that cannot skipped, the edge a stop.
#include "game/screen/square_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/model/grid.h"

namespace qv::test {
namespace {

using board::Cell;

// Rows from the top; '.' a hole.
board::Grid<char> Board(const std::vector<std::string>& rows) {
    // The width comes from the first row, so there must be at least one row and the others must be
    // no shorter.
    const int height = static_cast<int>(rows.size()), width = static_cast<int>(rows.front().size());
    board::Grid<char> grid(width, height, '.');
    // Grid row 0 is the bottom one, so the text is read upside down: with 3 rows, j = 0 takes
    // rows[2], "klmno" in kHoled.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            grid.set(i, j, rows[static_cast<std::size_t>(height - 1 - j)][static_cast<std::size_t>(i)]);
    return grid;
}

// 5 x 3 with a hole in the top row: squares (1, 1) and (2, 1) cannot turn.
const board::Grid<char> kHoled = Board({"ab.de", "fghij", "klmno"});

TEST(SquareCursor, StartsNearestTheMiddleOnASquareThatTurns) {
    // The predicate holds the grid by reference, so the grid must outlive it.
    auto turns = [](const board::Grid<char>& grid) { return [&grid](Cell c) { return grid.CanTurn(c); }; };
    // Five by three cells hold 4 x 2 squares, whose middle is (1.5, 0.5). Of the four squares
    // equally near, (1, 1) and (2, 1) touch the hole, and the tie between (1, 0) and (2, 0) goes
    // to the lower column.
    EXPECT_EQ(FirstSquare(5, 3, turns(kHoled)), (Cell{1, 0}));
    const auto four = Board({"abcd", "efgh", "ijkl", "mnop"});
    EXPECT_EQ(FirstSquare(4, 4, turns(four)), (Cell{1, 1}));
    const auto middleHoled = Board({"abc", "d.f", "ghi"});  // every square touches the hole
    EXPECT_EQ(FirstSquare(3, 3, turns(middleHoled)), std::nullopt);
    // The starting point is given in doubled coordinates, here for square (2, 1). Both (2, 0) and
    // (3, 1) are one step away and can turn; the lower row wins.
    EXPECT_EQ(NearestSquare(5, 3, 2 * 2, 2 * 1, turns(kHoled)), (Cell{2, 0})) << "from a square that cannot turn";
}

TEST(SquareCursor, ArrowsSkipWhatCannotTurnAndStopAtTheEdge) {
    struct Case {
        Cell from;
        CursorStep step;
        Cell to;
        const char* why;
    };
    // Squares run over columns 0 to 3 and rows 0 to 1. In the upper row only columns 0 and 3 turn,
    // so going up from column 1 leads to 0, one column away rather than two, and from column 2 to
    // 3. A step with nowhere to go returns the square it came from.
    const Case cases[] = {
        {{1, 0}, CursorStep::Right, {2, 0}, "the next square along"},
        {{3, 0}, CursorStep::Right, {3, 0}, "the edge stops it"},
        {{0, 0}, CursorStep::Left, {0, 0}, "the edge stops it"},
        {{0, 1}, CursorStep::Right, {3, 1}, "past the two that touch the hole"},
        {{3, 1}, CursorStep::Left, {0, 1}, "and back"},
        {{1, 0}, CursorStep::Up, {0, 1}, "the square above cannot turn: the nearest column that has one"},
        {{3, 0}, CursorStep::Up, {3, 1}, "straight up"},
        {{3, 1}, CursorStep::Up, {3, 1}, "the top row"},
        {{0, 1}, CursorStep::Down, {0, 0}, "straight down"},
        {{2, 0}, CursorStep::Up, {3, 1}, "of the columns beside, the one whose square turns"},
    };
    auto turns = [](Cell c) { return kHoled.CanTurn(c); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(StepSquare(5, 3, c.from, c.step, turns), c.to)
            << "from (" << c.from.i << ", " << c.from.j << ") step " << static_cast<int>(c.step);
    }
}

}  // namespace
}  // namespace qv::test
