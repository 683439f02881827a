// Move lists that solve a level from the start the server replays, for the server's tests and its
// load benchmark: the level editor's solver on the level's start.
#pragma once

#include <string>
#include <vector>

#include "game/board/model/cell.h"
#include "services/levels/level_board.h"
#include "services/levels/level_catalog.h"

namespace qv::services::testkit {

using Moves = std::vector<board::Cell>;

// The levels of a content folder; throws with the reason when it cannot be read.
LevelCatalog LoadCatalog(const std::string& contentDir);

// The fewest moves that solve the level (a board small enough for the solver); throws when there
// is none.
Moves Solution(const LevelBoard& level);

// A longer solution: `extra` times four turns of a square first (four turns are a full turn,
// which leaves the start as it was), a square whose turns never solve the board on the way.
Moves LongerSolution(const LevelBoard& level, int extra);

}  // namespace qv::services::testkit
