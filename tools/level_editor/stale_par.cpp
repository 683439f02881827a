/*
 * Takes a snapshot of what a level's start is made from and later compares the session with it;
 * the snapshot must be taken before the edit, or the change goes unseen.
 */
#include "tools/level_editor/stale_par.h"

#include "game/board/puzzle_maker.h"
#include "tools/level_editor/level_edits.h"

namespace qv::editor {

StartInputs StartInputsOf(const LevelSession& session) {
    const PuzzleMaker& board = session.board();
    return {CurrentState(board), board.RandomSeed, UnmatchedCells(session)};
}

std::string DropStalePar(LevelSession& session, const StartInputs& before) {
    PuzzleMaker& board = session.board();
    if (board.par <= 0 || StartInputsOf(session) == before) return "";
    const int was = board.par;
    // Par, proof and solution describe one start, so they are cleared together.
    board.par = 0;
    board.parProved = false;
    board.solution.clear();
    return "the par of " + std::to_string(was) + " was for the old start and is dropped; quorvel-level par records the new one";
}

}  // namespace qv::editor
