// A submitted move list played on a level's start, turn by turn as a player's moves turn the
// board: every move must be a square that can turn, and the board must be solved after the last
// move and after no earlier one (the game ends a level on the move that solves it).
#pragma once

#include <span>
#include <string>

#include "game/board/model/cell.h"
#include "services/levels/level_board.h"

namespace qv::services {

struct ReplayResult {
    bool solved = false;
    int score = 0;      // the number of moves, when solved
    std::string error;  // why not, when not
};

ReplayResult Replay(const LevelBoard& level, std::span<const board::Cell> moves);

// Whether every moving dot rests on the square dot of its colour.
bool Solved(const ColorGrid& moving, const ColorGrid& squares);

}  // namespace qv::services
