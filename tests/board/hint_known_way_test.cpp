// The hint on a way known from the level's start: where that way is the proved par, the ring shows
// at once as the fewest, no search asked, and moves on along it; a way that does not solve the
// start is left out, and the hint searches as without one. The last way a hint found is known the
// same way: back on it after a turn off it and its undo, the hint is that way again at once.
#include <gtest/gtest.h>

#include "game/screen/hint_guide.h"
#include "game/solver/solver.h"
#include "tests/board/board_fixture.h"

namespace qv::test {
namespace {

using HintKnownWayTest = BoardTest;

// A 3 x 3 board a few turns from solved, six of its cells off their colour.
const LevelSpec kScrambled{.squares = {"RGB", "GBR", "BRG"}, .movers = {"GRG", "BBB", "RRG"}};

// The board as the hint reads it: cell (i, j) at i * height + j, each dot's colour its code.
solver::Position Read(const PuzzleMaker& board, bool square) {
    solver::Position p;
    for (int i = 0; i < board.GridWidth(); ++i)
        for (int j = 0; j < board.GridHeight(); ++j)
            p.push_back(static_cast<solver::Color>((square ? board.SquareDotAt(i, j) : board.MovingDotAt(i, j))->MyColor));
    return p;
}

std::vector<board::Cell> Fewest(const PuzzleMaker& board) {
    const solver::Puzzle puzzle(board.GridWidth(), board.GridHeight(), Read(board, true));
    const solver::Solution s = solver::Solve(puzzle, Read(board, false));
    EXPECT_TRUE(s.proved);
    return s.moves;
}

TEST_F(HintKnownWayTest, TheProvedParsWayShowsAtOnceAndMovesOn) {
    LoadSettled(kScrambled);
    const std::vector<board::Cell> way = Fewest(*board);
    ASSERT_GE(way.size(), 2u);
    board->par = static_cast<int>(way.size());
    board->parProved = true;
    HintGuide hint;
    hint.KnowWay(way);
    hint.Ask(*board);
    EXPECT_FALSE(hint.searching()) << "nothing to search for";
    ASSERT_TRUE(hint.shown());
    EXPECT_EQ(hint.shown()->square, way[0]);
    EXPECT_EQ(hint.shown()->movesLeft, static_cast<int>(way.size()));
    EXPECT_TRUE(hint.shown()->proved);
    board->RotateSquare(way[0].i, way[0].j, true, false);
    hint.Frame(*board, 0);
    ASSERT_TRUE(hint.shown());
    EXPECT_EQ(hint.shown()->square, way[1]);
    EXPECT_EQ(hint.shown()->movesLeft, static_cast<int>(way.size()) - 1);
    EXPECT_TRUE(hint.shown()->proved);

    // Asked afresh after the first move, on the way: the rest at once, still the fewest.
    HintGuide later;
    later.KnowWay(way);
    later.Ask(*board);
    ASSERT_TRUE(later.shown());
    EXPECT_EQ(later.shown()->square, way[1]);
    EXPECT_TRUE(later.shown()->proved);
}

TEST_F(HintKnownWayTest, AWayThatDoesNotSolveTheStartIsLeftOut) {
    LoadSettled(kScrambled);
    const std::vector<board::Cell> way = Fewest(*board);
    board->par = static_cast<int>(way.size());
    board->parProved = true;
    HintGuide hint;
    hint.KnowWay(std::vector<board::Cell>(way.begin(), way.end() - 1));
    hint.Ask(*board);
    EXPECT_FALSE(hint.shown()) << "a search first";
    EXPECT_TRUE(hint.searching());
    for (int frames = 0; frames < 10 && !hint.shown(); ++frames) hint.Frame(*board, 0);
    ASSERT_TRUE(hint.shown());
    EXPECT_EQ(hint.shown()->movesLeft, static_cast<int>(way.size()));
}

TEST_F(HintKnownWayTest, BackOnTheLastWayFoundItShowsAtOnce) {
    LoadSettled(kScrambled);
    HintGuide hint;
    hint.Ask(*board);
    for (int frames = 0; frames < 10 && !hint.shown(); ++frames) hint.Frame(*board, 0);
    ASSERT_TRUE(hint.shown());
    const HintGuide::Shown first = *hint.shown();
    ASSERT_TRUE(first.proved) << "a small board's way is proved";
    // A turn of another square, then its undo: the ring went with the turn.
    const board::Cell other = first.square == board::Cell{0, 0} ? board::Cell{1, 1} : board::Cell{0, 0};
    Move(other.i, other.j);
    hint.Frame(*board, 0);
    EXPECT_FALSE(hint.shown());
    Move(other.i, other.j, true);
    hint.Frame(*board, 0);
    hint.Ask(*board);
    EXPECT_FALSE(hint.searching());
    ASSERT_TRUE(hint.shown());
    EXPECT_EQ(hint.shown()->square, first.square);
    EXPECT_EQ(hint.shown()->movesLeft, first.movesLeft);
    EXPECT_TRUE(hint.shown()->proved);
}

}  // namespace
}  // namespace qv::test
