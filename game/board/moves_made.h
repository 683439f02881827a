// The moves a board was turned through since its level started, as cells: what the dump lists and
// what a score report sends for a server to replay.
#pragma once

#include "engine/game_services.h"
#include "game/board/model/cell.h"
#include "game/board/puzzle_maker.h"

namespace qv {

inline ScoreMoves MovesMade(const PuzzleMaker& board) {
    ScoreMoves moves;
    moves.reserve(board.moves.made().size());
    for (const board::Cell& square : board.moves.made()) moves.push_back({square.i, square.j});
    return moves;
}

}  // namespace qv
