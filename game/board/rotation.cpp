// Turning a square: the player's only action on the board.
#include "engine/object.h"
#include "game/board/model/square.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/move_dot.h"
#include "game/feedback/player_feedback.h"

namespace qv {

// A destroyed dot leaves a hole, as if it had never been there.
bool PuzzleMaker::SquareCanRotate(int i, int j) const {
    return board::SquareCanTurn(Width, Height, {i, j},
                                [this](board::Cell c) { return Live(movingDotsMatrix, c.i, c.j) != nullptr; });
}

// Reads the positions themselves: a dot is at rest once it stands on its target.
bool PuzzleMaker::PlayerCanMove() const {
    bool atRest = true;
    movingDotsMatrix.ForEachCell([&](int i, int j) {
        if (!atRest) return;
        const BoardDot* d = Live(movingDotsMatrix, i, j);
        if (d && d->mover && !ApproxEqual(d->mover->target, d->object->position)) atRest = false;
    });
    return atRest;
}

void PuzzleMaker::RotateSquare(int i, int j, bool playerMove, bool undo) {
    if (playerMove && !PlayerCanMove()) return;
    if (playerMove && undo && !moves.CanUndo()) return;  // no move left to turn back
    const Turn turn = !playerMove ? Turn::Shuffle : undo ? Turn::Undo : Turn::Move;
    if (SquareCanRotate(i, j)) TurnSquare(i, j, turn);
}

void PuzzleMaker::UndoMove() {
    if (const auto last = moves.LastMade()) RotateSquare(last->i, last->j, true, true);
}

void PuzzleMaker::RedoMove() {
    const auto next = moves.NextRedo();
    if (next && PlayerCanMove() && SquareCanRotate(next->i, next->j)) TurnSquare(next->i, next->j, Turn::Redo);
}

// The turn itself, on a square known to be able to turn.
void PuzzleMaker::TurnSquare(int i, int j, Turn turn) {
    movingDotsMatrix.Turn({i, j}, turn == Turn::Undo);
    for (int corner = 0; corner < 4; ++corner) {
        const board::Cell cell = board::CornerOf({i, j}, corner);
        SendToCell(movingDotsMatrix.cell(cell), {static_cast<float>(cell.i), static_cast<float>(cell.j), 0},
                   turn == Turn::Shuffle);
    }
    if (turn == Turn::Shuffle) return;
    GiveFeedback(world(), turn == Turn::Undo ? SoundCue::Undo : SoundCue::Turn);
    RecordPlayerMove(i, j, turn);
}

// A player's dot glides to its new cell from the next frame on; a shuffled one is placed at once.
void PuzzleMaker::SendToCell(std::int32_t index, const Vec3& cell, bool atOnce) {
    BoardDot& d = dots_[static_cast<size_t>(index)];
    if (d.mover) d.mover->target = cell;
    if (atOnce) d.object->position = cell;
}

// A redo is a move like any other: it counts, and it can win the level and set a best.
void PuzzleMaker::RecordPlayerMove(int i, int j, Turn turn) {
    switch (turn) {
        case Turn::Undo: moves.Undo(); break;
        case Turn::Redo: moves.Redo(); break;
        default: moves.Make({i, j}); break;
    }
    // The square dots show the new assignment at once, while the moving dots are still on their way.
    for (int x = i; x <= i + 1; ++x)
        for (int y = j; y <= j + 1; ++y) MatchCell(x, y);
    playerMovesNumber += turn == Turn::Undo ? -1 : 1;
    ShowMovesText();
    KeepPlay();
    CheckForVictory();
}

}  // namespace qv
