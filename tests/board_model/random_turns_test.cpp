// The model's shuffle: how many squares it turns, in which order it draws, what it skips and marks.
// A scripted generator hands out the draws, so each case shows exactly which squares turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "game/board/model/random_turns.h"

namespace qv::board {
namespace {

// Hands out the listed draws in order, checking that each falls in the range asked for.
struct Scripted {
    std::deque<int> draws;
    std::vector<std::pair<int, int>> ranges;  // every range a draw was asked from

    class Span {
    public:
        Span(std::int32_t min, std::int32_t max) : min_(min), max_(max) {}
        std::int32_t Draw(Scripted& from) const {
            from.ranges.emplace_back(min_, max_);
            if (from.draws.empty()) return min_;
            const int next = from.draws.front();
            from.draws.pop_front();
            EXPECT_GE(next, min_);
            EXPECT_LT(next, max_);
            return next;
        }

    private:
        std::int32_t min_, max_;
    };
};

TEST(BoardModelShuffle, TurnsTheSquareOfTheCellsCountSquaredUpTo2000) {
    struct Case {
        int width, height;
        std::int64_t turns;
    } cases[] = {{2, 2, 16}, {3, 2, 36}, {4, 4, 256}, {6, 7, 1764}, {5, 9, 2000}, {8, 8, 2000}, {1, 5, 25}, {0, 4, 0}};
    for (const Case& c : cases) EXPECT_EQ(ShuffleTurns(c.width, c.height), c.turns) << c.width << " x " << c.height;
}

TEST(BoardModelShuffle, DrawsTheColumnThenTheRowAndDrawsAgainForASquareThatCannotTurn) {
    // 3 x 2 with a hole at (2, 1): only square (0, 0) turns; 36 turns of it bring every dot home.
    Grid<int> grid(3, 2, -1);
    for (auto [i, j, dot] : {std::tuple{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {0, 1, 4}, {1, 1, 5}}) grid.set(i, j, dot);
    Scripted random;
    random.draws = {1, 0, 0, 0};  // square (1, 0) is refused, square (0, 0) turns, then the defaults: (0, 0)
    Grid<std::uint8_t> turned(3, 2, 0);
    ASSERT_TRUE(Shuffle(grid, 3, 2, random, &turned));
    ASSERT_EQ(random.ranges.size(), 2u * (36 + 1));
    for (std::size_t k = 0; k < random.ranges.size(); k += 2) {
        EXPECT_EQ(random.ranges[k], (std::pair{0, 2})) << "the column first";
        EXPECT_EQ(random.ranges[k + 1], (std::pair{0, 1})) << "then the row";
    }
    EXPECT_EQ(grid.at(0, 0), 1);  // 36 quarter turns: home again
    EXPECT_EQ(grid.at(2, 0), 3);
    EXPECT_EQ(turned.at(0, 0), 1);
    EXPECT_EQ(turned.at(1, 0), 0) << "a refused square is not marked";
}

TEST(BoardModelShuffle, ABoardWhereNothingTurnsIsLeftAloneWithoutADraw) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> dots;
    } cases[] = {
        {3, 3, {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}},  // every square touches a hole
        {4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},          // one row
        {2, 2, {}},                                        // a board without dots yet
        {1, 1, {{0, 0}}},                                  // no square at all
    };
    for (const Case& c : cases) {
        Grid<int> grid(c.width, c.height, -1);
        for (auto [i, j] : c.dots) grid.set(i, j, i * 10 + j);
        const Grid<int> before = grid;
        Scripted random;
        EXPECT_FALSE(Shuffle(grid, c.width, c.height, random));
        EXPECT_TRUE(random.ranges.empty());
        EXPECT_TRUE(grid == before);
    }
}

}  // namespace
}  // namespace qv::board
