// The board model's rules on plain grids: the cell of a point, which squares turn, the turn and its
// inverse, and which cells match. Letters stand for dots, '.' for a hole.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/board/model/cell.h"
#include "game/board/model/grid.h"
#include "game/board/model/match.h"
#include "game/board/model/square.h"

namespace qv::board {
namespace {

// Rows from the top, as levels are drawn.
Grid<char> Board(const std::vector<std::string>& rows) {
    // The width comes from the first row, so the list needs at least one row, and each row must be
    // at least as long as the first.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    Grid<char> grid(width, height, '.');
    // Grid row 0 lies at the bottom while the list starts at the top, so j reads row height - 1 -
    // j. With three rows, j = 0 reads the last string: in "BGR." the '.' lands at (3, 0).
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) grid.set(i, j, rows[static_cast<std::size_t>(height - 1 - j)][static_cast<std::size_t>(i)]);
    return grid;
}

// Undoes Board's flip by walking j from the top down, so a grid can be compared with rows written
// the way they are drawn.
std::vector<std::string> Rows(const Grid<char>& grid) {
    std::vector<std::string> rows;
    for (int j = grid.height() - 1; j >= 0; --j) {
        std::string row;
        for (int i = 0; i < grid.width(); ++i) row += grid.at(i, j);
        rows.push_back(row);
    }
    return rows;
}

TEST(BoardModelCell, AWorldPointFallsInTheCellItTruncatesTo) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Plain truncation would put -0.5 in cell 0, so the cases pin down that negative coordinates,
    // however large, give -1, as does NaN. Each axis is judged alone: NaN beside 2 still gives row
    // 2. Values too large for an index stop at kFarIndex, and negative zero counts as 0.
    struct Case {
        float x, y;
        Cell cell;
    } cases[] = {
        {0, 0, {0, 0}},         {2.7f, 1.0f, {2, 1}},    {3.999f, 0.5f, {3, 0}},   {-0.5f, 0, {-1, 0}},
        {0, -0.0001f, {0, -1}}, {-3, -7, {-1, -1}},      {nan, 2, {-1, 2}},         {1e12f, inf, {kFarIndex, kFarIndex}},
        {-inf, 5, {-1, 5}},     {-0.0f, 1, {0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(CellOf(c.x, c.y), c.cell) << c.x << ", " << c.y;
}

TEST(BoardModelSquares, ASquareTurnsOnTheBoardAndWithoutHoles) {
    // 4 x 3 with holes at (3, 0) and (1, 2).
    const Grid<char> grid = Board({"R.BY", "GRBY", "BGR."});
    // A square is named by its lower-left cell and also covers the cells to the right, above and
    // diagonally. So (2, 1) needs (3, 1), (2, 2) and (3, 2), which are all filled, while (3, 0)
    // would need column 4.
    struct Case {
        Cell square;
        bool turns;
    } cases[] = {
        {{0, 0}, true},   {{1, 0}, true},    {{2, 0}, false},  // (3, 0) is a hole
        {{0, 1}, false},  {{1, 1}, false},   {{2, 1}, true},   // (1, 2) is a hole
        {{3, 0}, false},  {{0, 2}, false},   {{-1, 0}, false}, {{0, -1}, false}, {{4, 4}, false}, {{3, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.CanTurn(c.square), c.turns) << c.square.i << ", " << c.square.j;
        // The free function learns about holes only through the callback, and it must agree with
        // the grid's own answer.
        EXPECT_EQ(SquareCanTurn(4, 3, c.square, [&](Cell at) { return grid.occupied(at); }), c.turns);
    }
    EXPECT_TRUE(grid.AnySquareCanTurn(4, 3));
    // Each of the four squares here contains the centre and two of the holes beside it.
    EXPECT_FALSE(Board({"R.B", ".G.", "B.R"}).AnySquareCanTurn(3, 3));
    EXPECT_FALSE(Board({"RBYG"}).AnySquareCanTurn(4, 1)) << "a single row has no squares";
    // The board's size may be smaller than the grid's: squares beyond it do not turn.
    EXPECT_FALSE(grid.CanTurn({2, 1}, 3, 3));
    // Square (1, 0) reaches only column 2 and row 1, which fits in 3 x 3, while (2, 1) needs
    // column 3.
    EXPECT_TRUE(grid.CanTurn({1, 0}, 3, 3));
}

TEST(BoardModelSquares, AMoveTurnsClockwiseAndTheUndoTurnsBack) {
    struct Case {
        std::vector<std::string> before;
        Cell square;
        bool undo;
        std::vector<std::string> after;
    } cases[] = {
        // A at (0, 0), B at (1, 0), C at (1, 1), D at (0, 1): the lower-left takes the lower-right's.
        {{"DC", "AB"}, {0, 0}, false, {"AD", "BC"}},
        {{"DC", "AB"}, {0, 0}, true, {"CB", "DA"}},
        // On a wider board only the square's four cells change, holes included elsewhere.
        {{"ab.c", "dABe", "fDCg"}, {1, 0}, false, {"ab.c", "dDAe", "fCBg"}},
        {{"ab.c", "dABe", "fDCg"}, {2, 0}, false, {"ab.c", "dACB", "fDge"}},
        {{"ab.c", "dABe", "fDCg"}, {2, 0}, true, {"ab.c", "dAeg", "fDBC"}},
    };
    for (const Case& c : cases) {
        Grid<char> grid = Board(c.before);
        grid.Turn(c.square, c.undo);
        EXPECT_EQ(Rows(grid), c.after) << c.square.i << ", " << c.square.j << (c.undo ? " undo" : "");
        // The opposite turn on the same grid must restore it, so each case checks both directions
        // whichever one it starts with.
        grid.Turn(c.square, !c.undo);
        EXPECT_EQ(Rows(grid), c.before) << "turned back";
    }
}

TEST(BoardModelSquares, FourTurnsOfASquareBringEveryDotHome) {
    Grid<char> grid = Board({"RBY", "GPU", "BGR"});
    const auto before = Rows(grid);
    // The square at (1, 1) holds P, U, Y and B, all different, so no turn before the fourth can
    // look like the start.
    for (int turn = 1; turn <= 4; ++turn) {
        grid.Turn({1, 1}, false);
        EXPECT_EQ(Rows(grid) == before, turn == 4) << turn;
    }
    EXPECT_EQ(Inverse(Inverse(kMoveTakesFrom)), kMoveTakesFrom);
    // Going through the move table and then the undo table must lead back to the same corner, or
    // an undo would scatter the dots.
    for (int corner = 0; corner < 4; ++corner) {
        const auto c = static_cast<unsigned>(corner);
        EXPECT_EQ(kUndoTakesFrom[static_cast<unsigned>(kMoveTakesFrom[c])], corner);
    }
}

TEST(BoardModelGrid, CellsOutsideReadAsHolesAndAreVisitedColumnByColumn) {
    // The fill value -1 also means a hole, so cells that were never set count as unoccupied.
    Grid<int> grid(2, 3, -1);
    grid.set(1, 2, 7);
    grid.set(2, 0, 9);  // outside: ignored
    grid.set(-1, 0, 9);
    EXPECT_EQ(grid.at(1, 2), 7);
    EXPECT_TRUE(grid.occupied(1, 2));
    EXPECT_FALSE(grid.occupied(0, 0));
    for (Cell outside : {Cell{2, 0}, Cell{-1, 0}, Cell{0, 3}, Cell{0, -1}}) {
        EXPECT_EQ(grid.at(outside), -1);
        EXPECT_FALSE(grid.occupied(outside));
    }
    std::vector<Cell> order;
    grid.ForEachCell([&](int i, int j) { order.push_back({i, j}); });
    EXPECT_EQ(order, (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    EXPECT_TRUE(Grid<int>(0, -4, -1).empty());
}

TEST(BoardModelMatch, ACellMatchesWhenBothDotsShareAColour) {
    using C = std::optional<char>;
    struct Case {
        C square, moving;
        bool matches;
    } cases[] = {
        {'R', 'R', true}, {'R', 'B', false}, {std::nullopt, 'R', false}, {'R', std::nullopt, false},
        {std::nullopt, std::nullopt, false},
    };
    // Two empty optionals compare equal with ==, so a bare comparison would match a hole with a
    // hole; the last case rules that out.
    for (const Case& c : cases) EXPECT_EQ(CellMatches(c.square, c.moving), c.matches);
}

}  // namespace
}  // namespace qv::board
