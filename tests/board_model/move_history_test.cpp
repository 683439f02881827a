// The move history behind undo and redo: undone moves come back in the order they were undone,
// until a new move or a reset ends them, and a board played through it is the board of its moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/model/grid.h"
#include "game/board/model/move_history.h"

namespace qv::board {
namespace {

// One step of the player's: a move on square (i, j), an undo, a redo or a reset.
struct Step {
    char what;  // 'm', 'u', 'r', 'c'
    Cell square{};
};
Step M(int i, int j) { return {'m', {i, j}}; }
const Step kUndo{'u'}, kRedo{'r'}, kReset{'c'};

void Apply(MoveHistory& history, const Step& step) {
    switch (step.what) {
        case 'm': history.Make(step.square); break;
        case 'u': history.Undo(); break;
        case 'r': history.Redo(); break;
        default: history.Clear(); break;
    }
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Cell> made;
    std::vector<Cell> redoOrder;  // the next redo first
};

const Case kCases[] = {
    {"redo makes undone moves again, the last undone first", {M(0, 0), M(1, 0), M(2, 0), kUndo, kUndo, kRedo},
     {{0, 0}, {1, 0}}, {{2, 0}}},
    {"every undone move comes back, in order", {M(0, 0), M(1, 0), M(2, 0), kUndo, kUndo, kUndo, kRedo, kRedo, kRedo},
     {{0, 0}, {1, 0}, {2, 0}}, {}},
    {"a redo with nothing undone does nothing", {M(0, 0), kRedo}, {{0, 0}}, {}},
    {"an undo with no move does nothing, and leaves nothing to redo", {kUndo, kRedo}, {}, {}},
    {"a new move ends the redos", {M(0, 0), M(1, 0), kUndo, M(2, 0), kRedo}, {{0, 0}, {2, 0}}, {}},
    {"a new move on the square just undone ends them too", {M(0, 0), M(1, 0), kUndo, kUndo, M(0, 0), kRedo},
     {{0, 0}}, {}},
    {"a reset ends both", {M(0, 0), M(1, 0), kUndo, kReset, kRedo, kUndo}, {}, {}},
    {"undo and redo in turn keep the history as it was", {M(0, 0), M(1, 1), kUndo, kRedo, kUndo, kRedo},
     {{0, 0}, {1, 1}}, {}},
};

TEST(MoveHistory, UndoneMovesComeBackInOrderUntilANewMoveOrAReset) {
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        MoveHistory history;
        for (const Step& step : test.steps) Apply(history, step);
        EXPECT_EQ(history.made(), test.made);
        const std::vector<Cell> redoOrder(history.undone().rbegin(), history.undone().rend());
        EXPECT_EQ(redoOrder, test.redoOrder);
        EXPECT_EQ(history.CanRedo(), !test.redoOrder.empty());
    }
}

// Played on a board as the game plays it (an undo turns the last move's square back, a redo turns
// the next one again), any mix of moves, undos and redos leaves the board its remaining moves make.
TEST(MoveHistory, ABoardPlayedThroughItIsTheBoardOfItsMoves) {
    Grid<char> start(3, 3, '.');
    const std::string letters = "ABCDEFGHI";
    for (int k = 0; k < 9; ++k) start.set(k % 3, k / 3, letters[static_cast<std::size_t>(k)]);
    const std::vector<Step> steps{M(0, 0), M(1, 0), M(1, 1), kUndo, kUndo, kRedo, M(0, 1), kUndo, kRedo,
                                  kUndo,   kUndo,   kRedo,   kRedo, M(1, 0), kUndo, kUndo, kRedo};
    Grid<char> played = start;
    MoveHistory history;
    for (const Step& step : steps) {
        if (step.what == 'm') played.Turn(step.square, false);
        if (step.what == 'u' && history.LastMade()) played.Turn(*history.LastMade(), true);
        if (step.what == 'r' && history.NextRedo()) played.Turn(*history.NextRedo(), false);
        Apply(history, step);

        Grid<char> replayed = start;
        for (const Cell& square : history.made()) replayed.Turn(square, false);
        ASSERT_EQ(played, replayed);
    }
    EXPECT_EQ(history.made(), (std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}}));
}

}  // namespace
}  // namespace qv::board
