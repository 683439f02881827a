// The seeded shuffle, the reset and the seed search.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/board/board_fixture.h"

namespace qv::test {
namespace {

using ShuffleTest = BoardTest;
using Rows = std::vector<std::string>;

const Rows kFourByFour{"RBYG", "BYGP", "YGPU", "GPUR"};

TEST_F(ShuffleTest, ASeedGivesTheSameLayoutEveryTime) {
    Load({.squares = kFourByFour, .seed = 42});
    const Rows first = Layout();
    EXPECT_NE(first, kFourByFour);
    Load({.squares = kFourByFour, .seed = 42});
    EXPECT_EQ(Layout(), first);
    // The shuffle places every dot at once: its target is its cell, the entry animation aside.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(MoverOf(*board->MovingDotAt(i, j)).target, (Vec3{float(i), float(j), 0}));
            EXPECT_EQ(board->MovingDotAt(i, j)->object().position.x, float(i));
            EXPECT_EQ(board->ShuffledDotAt(i, j), board->MovingDotAt(i, j));
        }
    Load({.squares = kFourByFour, .seed = 43});
    EXPECT_NE(Layout(), first);
}

// Sixteen quarter turns of a 2 x 2 board's only square bring every dot home.
TEST_F(ShuffleTest, ATwoByTwoBoardAlwaysStartsInItsInitialLayout) {
    for (int seed : {0, 1, 7, 12345, -3}) {
        Load({.squares = {"GY", "RB"}, .seed = seed});
        EXPECT_EQ(Layout(), (Rows{"GY", "RB"})) << seed;
    }
}

// Each turn is a 4-cycle, an odd permutation: after 36 turns the dots stand in an even permutation
// of the initial layout, whichever squares were drawn.
TEST_F(ShuffleTest, AThreeByTwoBoardIsShuffledByAnEvenNumberOfTurns) {
    bool anyMoved = false;
    for (int seed = 0; seed < 12; ++seed) {
        Load({.squares = {"RBY", "GPU"}, .seed = seed});
        std::vector<Dot*> now = MovingDots(), initial;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j) initial.push_back(board->InitialDotAt(i, j));
        std::vector<size_t> permutation;
        for (Dot* dot : now)
            permutation.push_back(static_cast<size_t>(std::find(initial.begin(), initial.end(), dot) - initial.begin()));
        size_t inversions = 0;
        for (size_t a = 0; a < permutation.size(); ++a)
            for (size_t b = a + 1; b < permutation.size(); ++b) inversions += permutation[a] > permutation[b] ? 1 : 0;
        EXPECT_EQ(inversions % 2, 0u) << seed;
        anyMoved = anyMoved || now != initial;
    }
    EXPECT_TRUE(anyMoved);
}

TEST_F(ShuffleTest, AResetSendsEveryDotBackToTheShuffledLayoutInAQuarterSecond) {
    LoadSettled({.squares = kFourByFour, .seed = 9, .withScreen = true});
    const std::vector<Dot*> shuffled = MovingDots();
    Move(0, 0);
    Move(1, 1);
    Move(2, 2);
    ASSERT_NE(MovingDots(), shuffled);
    board->ResetPuzzle(true);
    EXPECT_EQ(MovingDots(), shuffled);
    EXPECT_EQ(board->playerMovesNumber, 0);
    EXPECT_EQ(MovesText(), "Moves: 0");
    auto atRest = [&](const Dot* dot) { return ApproxEqual(dot->object().position, MoverOf(*dot).target); };
    std::vector<Dot*> moved;
    for (Dot* dot : shuffled)
        if (!atRest(dot)) moved.push_back(dot);
    ASSERT_GE(moved.size(), 4u);
    Step(14);
    for (const Dot* dot : moved) EXPECT_FALSE(atRest(dot));
    Step();
    for (const Dot* dot : shuffled) EXPECT_TRUE(atRest(dot));
    board->ResetMovingDotsSpeed();
    for (const Dot* dot : shuffled) EXPECT_EQ(MoverOf(*dot).moveSpeed, 3.0f);
}

TEST_F(ShuffleTest, AResetWithNoMoveMadeChangesNothingVisible) {
    LoadSettled({.squares = kFourByFour, .seed = 9});
    const std::vector<Dot*> shuffled = MovingDots();
    board->ResetPuzzle(true);
    EXPECT_EQ(MovingDots(), shuffled);
    for (const Dot* dot : shuffled) EXPECT_EQ(MoverOf(*dot).moveSpeed, 0.0f);
    EXPECT_TRUE(board->PlayerCanMove());
}

TEST_F(ShuffleTest, AResetToTheInitialLayoutPlacesTheDotsAtOnce) {
    LoadSettled({.squares = kFourByFour, .seed = 9});
    Move(1, 1);
    board->ResetPuzzle(false);
    EXPECT_EQ(Layout(), kFourByFour);
    EXPECT_TRUE(board->PlayerCanMove());
    EXPECT_TRUE(board->moves.made().empty());
}

// Red everywhere but one Blue corner: the centre is unmatched only where the Blue dot ends up.
const Rows kOneBlue{"RRB", "RRR", "RRR"};

class SeedSearchTest : public BoardTest {
protected:
    bool CentreMatchedWithSeed(int seed) {
        Load({.squares = kOneBlue, .seed = seed});
        return board->MovingDotAt(1, 1)->MyColor == board->SquareDotAt(1, 1)->MyColor;
    }
};

TEST_F(SeedSearchTest, FindsTheFirstSeedThatLeavesTheListedCellsUnmatched) {
    Load({.squares = kOneBlue, .seed = 10, .findSeed = true, .listedSquares = {{1, 1}}});
    const int found = board->RandomSeed;
    EXPECT_FALSE(board->findSeed);
    EXPECT_EQ(board->MovingDotAt(1, 1)->MyColor, DotColor::Blue);
    ASSERT_GT(found, 10) << "choose a level whose first seed fails";
    const Rows layout = Layout();
    for (int seed = 10; seed < found; ++seed) EXPECT_TRUE(CentreMatchedWithSeed(seed)) << seed;
    EXPECT_FALSE(CentreMatchedWithSeed(found));
    EXPECT_EQ(Layout(), layout);
}

// Two listed cells: a seed that leaves only one of them unmatched is not enough.
TEST_F(SeedSearchTest, EveryListedCellMustEndUnmatched) {
    const Rows squares{"RRB", "RRR", "BRR"};
    const std::vector<std::pair<int, int>> listed{{1, 1}, {1, 2}};
    auto unmatchedListed = [&] {
        int unmatched = 0;
        for (auto [i, j] : listed) unmatched += board->MovingDotAt(i, j)->MyColor != board->SquareDotAt(i, j)->MyColor ? 1 : 0;
        return unmatched;
    };
    Load({.squares = squares, .findSeed = true, .listedSquares = listed});
    const int found = board->RandomSeed;
    ASSERT_FALSE(board->findSeed);
    EXPECT_EQ(unmatchedListed(), 2);
    bool oneOfTwo = false;
    for (int seed = 0; seed < found; ++seed) {
        Load({.squares = squares, .seed = seed});
        EXPECT_LT(unmatchedListed(), 2) << seed;
        oneOfTwo = oneOfTwo || unmatchedListed() == 1;
    }
    EXPECT_TRUE(oneOfTwo) << "choose a level where an earlier seed leaves just one listed cell unmatched";
}

TEST_F(SeedSearchTest, AnEmptyListKeepsTheSeedAndShufflesWithIt) {
    Load({.squares = kFourByFour, .seed = 5});
    const Rows plain = Layout();
    Load({.squares = kFourByFour, .seed = 5, .findSeed = true});
    EXPECT_EQ(board->RandomSeed, 5);
    EXPECT_FALSE(board->findSeed);
    EXPECT_EQ(Layout(), plain);
}

TEST_F(SeedSearchTest, WhenNoSeedIsLeftTheLevelStartsInItsInitialLayout) {
    // Above the last seed nothing is tried; on a board of one colour every seed fails.
    struct Case {
        Rows squares;
        int seed;
    };
    for (const Case& c : {Case{kOneBlue, 100000}, Case{{"RR", "RR"}, 0}, Case{{"RRR", "RRR"}, 99000}}) {
        Load({.squares = c.squares, .seed = c.seed, .findSeed = true, .listedSquares = {{1, 1}}});
        EXPECT_EQ(Layout(), c.squares);
        EXPECT_EQ(board->RandomSeed, c.seed);
        EXPECT_TRUE(board->findSeed);
        for (int i = 0; i < board->Width; ++i)
            for (int j = 0; j < board->Height; ++j) EXPECT_EQ(board->ShuffledDotAt(i, j), board->InitialDotAt(i, j));
    }
}

// Too narrow, or every square touching the hole in the middle: nothing can turn, and creation must
// neither hang in the shuffle nor in the seed search.
TEST_F(SeedSearchTest, ABoardOnWhichNoSquareCanTurnStartsInItsInitialLayout) {
    for (const Rows& squares : {Rows{"RBY"}, Rows{"R", "B", "Y"}, Rows{"RBY", "G.P", "UYB"}}) {
        Load({.squares = squares, .seed = 3});
        EXPECT_EQ(Layout(), squares);
        Load({.squares = squares, .seed = 3, .findSeed = true, .listedSquares = {{0, 0}}});
        EXPECT_EQ(Layout(), squares);
        EXPECT_TRUE(board->findSeed);
    }
}

}  // namespace
}  // namespace qv::test
