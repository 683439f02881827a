// Turning squares: the exchange and its inverse, redo, refusals, the moves list, counter and text.
#include <gtest/gtest.h>

#include "tests/board/board_fixture.h"

namespace qv::test {
namespace {

using RotationTest = BoardTest;
using Rows = std::vector<std::string>;

// A = Red (0, 0), B = Blue (1, 0), C = Yellow (1, 1), D = Green (0, 1).
const LevelSpec kFourDots{.squares = {"GY", "RB"}};

TEST_F(RotationTest, AMoveTurnsTheSquareClockwiseAndTheUndoTurnsItBack) {
    LoadSettled(kFourDots);
    Dot* a = board->MovingDotAt(0, 0);
    Dot* b = board->MovingDotAt(1, 0);
    Dot* c = board->MovingDotAt(1, 1);
    Dot* d = board->MovingDotAt(0, 1);

    board->RotateSquare(0, 0, true, false);
    EXPECT_EQ(board->MovingDotAt(0, 0), b);
    EXPECT_EQ(board->MovingDotAt(1, 0), c);
    EXPECT_EQ(board->MovingDotAt(1, 1), d);
    EXPECT_EQ(board->MovingDotAt(0, 1), a);
    // Each dot is sent to its new cell and glides there at 3 units a second: 1 unit in 20 frames.
    EXPECT_EQ(MoverOf(*a).target, (Vec3{0, 1, 0}));
    EXPECT_EQ(MoverOf(*b).target, (Vec3{0, 0, 0}));
    EXPECT_EQ(a->object().position, (Vec3{0, 0, 0}));
    Step(19);
    EXPECT_FALSE(board->PlayerCanMove());
    Step();
    EXPECT_TRUE(board->PlayerCanMove());
    EXPECT_EQ(a->object().position, (Vec3{0, 1, 0}));

    Move(0, 0, /*undo=*/true);
    EXPECT_EQ(MovingDots(), (std::vector<Dot*>{a, d, b, c}));
    EXPECT_EQ(board->playerMovesNumber, 0);
    EXPECT_TRUE(board->moves.made().empty());
}

TEST_F(RotationTest, FourMovesRestoreTheLayoutAndCountFour) {
    LoadSettled(kFourDots);
    const auto before = MovingDots();
    for (int k = 0; k < 4; ++k) Move(0, 0);
    EXPECT_EQ(MovingDots(), before);
    EXPECT_EQ(board->playerMovesNumber, 4);
    EXPECT_EQ(board->moves.made().size(), 4u);
}

TEST_F(RotationTest, CountsListAndTextFollowMovesAndUndos) {
    LoadSettled({.squares = {"RBY", "GRB"}});
    AttachScreen();
    Move(0, 0);
    Move(1, 0);
    Move(1, 0);
    EXPECT_EQ(MovesText(), "Moves: 3");
    Move(1, 0, /*undo=*/true);
    EXPECT_EQ(board->playerMovesNumber, 2);
    EXPECT_EQ(MovesText(), "Moves: 2");
    EXPECT_EQ(board->moves.made(), (std::vector<board::Cell>{{0, 0}, {1, 0}}));
    for (int k = 0; k < 10; ++k) Move(0, 0);
    EXPECT_EQ(MovesText(), "Moves: 12");
}

// A redo turns the undone square again: the board is the one before the undo, and it counts as a
// move in the counter and the text. It waits for the dots like any move, and a reset ends it.
TEST_F(RotationTest, ARedoMakesTheUndoneMoveAgainAndCountsAsAMove) {
    LoadSettled({.squares = {"RBY", "GRB"}});
    AttachScreen();
    Move(0, 0);
    Move(1, 0);
    const auto afterTwo = MovingDots();
    board->UndoMove();
    Settle();
    board->UndoMove();
    Settle();
    EXPECT_EQ(board->playerMovesNumber, 0);
    board->RedoMove();
    EXPECT_EQ(MovesText(), "Moves: 1");
    board->RedoMove();  // the dots of the first redo still travel
    EXPECT_EQ(board->playerMovesNumber, 1);
    Settle();
    board->RedoMove();
    Settle();
    EXPECT_EQ(MovingDots(), afterTwo);
    EXPECT_EQ(board->playerMovesNumber, 2);
    EXPECT_EQ(MovesText(), "Moves: 2");
    EXPECT_EQ(board->moves.made(), (std::vector<board::Cell>{{0, 0}, {1, 0}}));
    board->RedoMove();  // nothing left to redo
    EXPECT_EQ(board->playerMovesNumber, 2);

    board->UndoMove();
    Settle();
    board->ResetPuzzle(true);
    EXPECT_FALSE(board->moves.CanRedo()) << "a reset ends the redos";
    Settle();
    board->RedoMove();
    EXPECT_EQ(board->playerMovesNumber, 0);
}

// After each move and each undo every square dot shows whether the moving dot now assigned to
// its cell has its colour, at once, while the dots still travel.
TEST_F(RotationTest, MatchFlagsFollowEveryMoveAndEveryUndo) {
    LoadSettled({.squares = {"RBY", "GRB"}});
    auto expectFlagsFollowTheColours = [&](const char* after) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                EXPECT_EQ(board->SquareDotAt(i, j)->ColorMatch, board->MovingDotAt(i, j)->MyColor == board->SquareDotAt(i, j)->MyColor)
                    << after << ": cell " << i << "," << j;
    };
    auto flags = [&] {
        std::vector<bool> shown;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j) shown.push_back(board->SquareDotAt(i, j)->ColorMatch);
        return shown;
    };
    const std::vector<bool> start = flags();
    board->RotateSquare(0, 0, true, false);
    expectFlagsFollowTheColours("a move");
    Settle();
    board->RotateSquare(1, 0, true, false);
    expectFlagsFollowTheColours("a second move");
    Settle();
    board->RotateSquare(1, 0, true, true);
    expectFlagsFollowTheColours("an undo");
    Settle();
    board->RotateSquare(0, 0, true, true);
    expectFlagsFollowTheColours("the last undo");
    EXPECT_EQ(flags(), start);
}

TEST_F(RotationTest, AnUndoWithNoMoveLeftDoesNothing) {
    LoadSettled(kFourDots);
    AttachScreen();
    const auto before = MovingDots();
    board->RotateSquare(0, 0, true, true);
    EXPECT_EQ(MovingDots(), before);
    EXPECT_EQ(board->playerMovesNumber, 0);
    EXPECT_EQ(MovesText(), "");  // not even rewritten
}

// Squares off the board, touching a hole or not whole are refused without a trace.
TEST_F(RotationTest, RefusedSquaresChangeNothing) {
    LoadSettled({.squares = {"RB.", "GRB", "BGR"}});  // hole at (2, 2)
    AttachScreen();
    const auto before = MovingDots();
    const std::pair<int, int> refused[] = {{2, 0}, {0, 2}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1}, {5, 5}};
    for (auto [i, j] : refused) {
        EXPECT_FALSE(board->SquareCanRotate(i, j)) << i << "," << j;
        board->RotateSquare(i, j, true, false);
        EXPECT_EQ(MovingDots(), before) << i << "," << j;
        EXPECT_TRUE(board->PlayerCanMove());
    }
    EXPECT_EQ(board->playerMovesNumber, 0);
    EXPECT_TRUE(board->moves.made().empty());
    EXPECT_EQ(MovesText(), "");
    EXPECT_TRUE(board->SquareCanRotate(1, 0));
}

TEST_F(RotationTest, NoMoveOrUndoWhileAnyDotIsTravelling) {
    LoadSettled({.squares = {"RBYG", "GYBR"}});
    board->RotateSquare(0, 0, true, false);
    const auto afterFirst = MovingDots();
    Step(10);
    board->RotateSquare(2, 0, true, false);  // shares no cell with the turning square
    board->RotateSquare(0, 0, true, true);
    EXPECT_EQ(MovingDots(), afterFirst);
    EXPECT_EQ(board->playerMovesNumber, 1);
    EXPECT_EQ(board->moves.made().size(), 1u);
    Settle();
    Move(2, 0);
    EXPECT_EQ(board->playerMovesNumber, 2);
}

TEST_F(RotationTest, AShuffleRotationPlacesTheDotsAtOnceAndKeepsNoRecord) {
    LoadSettled({.squares = {"RB", "GY"}, .movers = {"BR", "GY"}});
    AttachScreen();
    const Dot* square = board->SquareDotAt(0, 0);
    ASSERT_TRUE(square->ColorMatch);  // its Yellow neighbour arrives, the flag is left as it was
    Dot* lowerLeft = board->MovingDotAt(0, 0);
    board->RotateSquare(0, 0, false, false);
    EXPECT_EQ(board->MovingDotAt(0, 1), lowerLeft);
    EXPECT_EQ(lowerLeft->object().position, (Vec3{0, 1, 0}));
    EXPECT_TRUE(board->PlayerCanMove());
    EXPECT_EQ(board->playerMovesNumber, 0);
    EXPECT_TRUE(board->moves.made().empty());
    EXPECT_TRUE(square->ColorMatch);
    EXPECT_EQ(MovesText(), "");
}

}  // namespace
}  // namespace qv::test
