// Turning a square: the player's only action on the board, and the shuffle's step.
#include "engine/object.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/move_dot.h"

namespace qv {

bool PuzzleMaker::SquareCanRotate(int i, int j) const {
    if (i < 0 || j < 0 || i >= Width - 1 || j >= Height - 1) return false;
    return Live(movingDotsMatrix, i, j) && Live(movingDotsMatrix, i + 1, j) && Live(movingDotsMatrix, i, j + 1) &&
           Live(movingDotsMatrix, i + 1, j + 1);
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
    if (playerMove && undo && movesList.empty()) return;  // no move left to turn back
    if (SquareCanRotate(i, j)) TurnSquare(i, j, playerMove, undo);
}

// The turn itself, on a square known to be able to turn.
void PuzzleMaker::TurnSquare(int i, int j, bool playerMove, bool undo) {
    ExchangeSquare(i, j, undo);
    const float x = static_cast<float>(i), y = static_cast<float>(j);
    SendToCell(movingDotsMatrix.cell(i, j), {x, y, 0}, !playerMove);
    SendToCell(movingDotsMatrix.cell(i + 1, j), {x + 1, y, 0}, !playerMove);
    SendToCell(movingDotsMatrix.cell(i + 1, j + 1), {x + 1, y + 1, 0}, !playerMove);
    SendToCell(movingDotsMatrix.cell(i, j + 1), {x, y + 1, 0}, !playerMove);
    if (playerMove) RecordPlayerMove(i, j, undo);
}

// A player's dot glides to its new cell from the next frame on; a shuffled one is placed at once.
void PuzzleMaker::SendToCell(std::int32_t index, const Vec3& cell, bool atOnce) {
    BoardDot& d = dots_[static_cast<size_t>(index)];
    if (d.mover) d.mover->target = cell;
    if (atOnce) d.object->position = cell;
}

// A move turns the square a quarter turn clockwise (y up); an undo is its exact inverse.
void PuzzleMaker::ExchangeSquare(int i, int j, bool undo) {
    std::int32_t& ll = movingDotsMatrix.cell(i, j);
    std::int32_t& lr = movingDotsMatrix.cell(i + 1, j);
    std::int32_t& ur = movingDotsMatrix.cell(i + 1, j + 1);
    std::int32_t& ul = movingDotsMatrix.cell(i, j + 1);
    const std::int32_t oldLL = ll, oldLR = lr, oldUR = ur, oldUL = ul;
    if (undo) {
        ll = oldUL;
        ul = oldUR;
        ur = oldLR;
        lr = oldLL;
    } else {
        ll = oldLR;
        lr = oldUR;
        ur = oldUL;
        ul = oldLL;
    }
}

void PuzzleMaker::RecordPlayerMove(int i, int j, bool undo) {
    if (undo)
        movesList.pop_back();
    else
        movesList.push_back({static_cast<float>(i), static_cast<float>(j)});
    // The square dots show the new assignment at once, while the moving dots are still on their way.
    for (int x = i; x <= i + 1; ++x)
        for (int y = j; y <= j + 1; ++y) MatchCell(x, y);
    playerMovesNumber += undo ? -1 : 1;
    ShowMovesText();
    CheckForVictory();
}

}  // namespace qv
