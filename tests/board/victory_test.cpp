// Colour-match flags, the victory test after player moves, and the solved wave.
#include <gtest/gtest.h>

#include <map>

#include "game/screen/ui_manager.h"
#include "tests/board/board_fixture.h"

namespace qv::test {
namespace {

using VictoryTest = BoardTest;

// One clockwise turn of square (0, 0) from solved; its squares read G Y over R B.
const LevelSpec kOneMoveFromSolved{.squares = {"GY", "RB"}, .movers = {"YB", "GR"}, .withScreen = true};

bool WaveReached(const PuzzleMaker& board, int i, int j) {
    return board.SquareDotAt(i, j)->object().localScale.x == 0.3f;
}

TEST_F(VictoryTest, FlagsShowWhichCellsMatchFromTheStartAndAfterEachMove) {
    LoadSettled({.squares = {"GY", "RB"}, .movers = {"GB", "YR"}});
    EXPECT_TRUE(board->SquareDotAt(0, 1)->ColorMatch);
    EXPECT_FALSE(board->SquareDotAt(1, 1)->ColorMatch);
    EXPECT_FALSE(board->SquareDotAt(0, 0)->ColorMatch);
    EXPECT_FALSE(board->SquareDotAt(1, 0)->ColorMatch);
    board->RotateSquare(0, 0, true, false);  // the flags change at once, before the dots arrive
    EXPECT_FALSE(board->SquareDotAt(0, 1)->ColorMatch);
    EXPECT_TRUE(board->SquareDotAt(1, 0)->ColorMatch);
}

TEST_F(VictoryTest, TheWinningMoveIsReportedOnceWithItsCount) {
    LoadSettled(kOneMoveFromSolved);
    EXPECT_FALSE(Screen()->puzzleSolved);
    board->RotateSquare(0, 0, true, false);
    EXPECT_TRUE(Screen()->puzzleSolved);
    EXPECT_EQ(store.GetInt("Quorvel.BestScore.Puzzle#0"), 1);  // the screen got the count after the move
    Step(70);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_TRUE(WaveReached(*board, i, j));
}

// Solved is the board model's match rule on each dot's colour, as the solver and the services'
// replay decide it, whatever the dots are drawn in: a dot drawn off its colour (faded, or a skin
// that draws two colours alike) changes nothing.
TEST_F(VictoryTest, TheDotsColoursDecideNotHowTheyAreDrawn) {
    LoadSettled(kOneMoveFromSolved);
    board->MovingDotAt(1, 0)->Color = {0.5f, 0.5f, 0.5f, 0.2f};  // the dot that ends on (0, 1)
    board->RotateSquare(0, 0, true, false);
    EXPECT_TRUE(Screen()->puzzleSolved) << "drawn otherwise, still on its colour";

    LoadSettled({.squares = {"GY", "RB"}, .withScreen = true});
    // Each moving dot drawn in the colour of the cell the turn sends it to: all drawn alike after
    // it, though no dot is on its colour.
    board->MovingDotAt(1, 0)->Color = board->SquareDotAt(0, 0)->Color;
    board->MovingDotAt(1, 1)->Color = board->SquareDotAt(1, 0)->Color;
    board->MovingDotAt(0, 1)->Color = board->SquareDotAt(1, 1)->Color;
    board->MovingDotAt(0, 0)->Color = board->SquareDotAt(0, 1)->Color;
    board->RotateSquare(0, 0, true, false);
    EXPECT_FALSE(Screen()->puzzleSolved) << "drawn alike, but off their colours";
}

TEST_F(VictoryTest, ABoardThatStartsSolvedIsReportedOnlyAfterAPlayerMoveLeavesItSolved) {
    LoadSettled({.squares = {"GY", "RB"}, .withScreen = true});
    Step(60);
    EXPECT_FALSE(Screen()->puzzleSolved);
    EXPECT_FALSE(WaveReached(*board, 0, 1));
    Move(0, 0);
    EXPECT_FALSE(Screen()->puzzleSolved);
    Move(0, 0, /*undo=*/true);  // back to solved: an undo counts like a move
    EXPECT_TRUE(Screen()->puzzleSolved);
}

TEST_F(VictoryTest, TheWavePulsesRowByRowFromTheTopAFixedTimeApart) {
    LoadSettled({.squares = {"RBY", "GPU"}});
    const float start = world->clock().time();
    board->StartRoutine(board->PuzzleSolved(1.0f));
    std::vector<std::pair<int, int>> order;
    std::vector<float> times;
    std::map<std::pair<int, int>, bool> seen;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        for (int j = 1; j >= 0; --j)
            for (int i = 0; i < 3; ++i)
                if (!seen[{i, j}] && WaveReached(*board, i, j)) {
                    seen[{i, j}] = true;
                    order.emplace_back(i, j);
                    times.push_back(world->clock().time());
                    EXPECT_TRUE(board->MovingDotAt(i, j)->SolvedAnimation);
                }
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}}));
    ASSERT_EQ(times.size(), 6u);
    EXPECT_NEAR(times[0] - start, 1.0f / 3, 1e-4);
    // (2/3) / 6 dots; each wait ends on the first frame after it, so never early, at most a frame late.
    for (size_t k = 1; k < times.size(); ++k) {
        EXPECT_GE(times[k] - times[k - 1], 1.0f / 9 - 1e-4f);
        EXPECT_LE(times[k] - times[k - 1], 1.0f / 9 + kFrame);
    }
}

}  // namespace
}  // namespace qv::test
