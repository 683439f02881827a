// A level as the server replays it: its leaderboard, the colours its moving dots start from (after
// the level's own shuffle) and the colours of its square dots, on the board model's grids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/board/model/grid.h"

namespace qv::services {

// A cell's colour: 1 + the dot's DotColor, 0 for a hole (a cell without dots).
using ColorGrid = board::Grid<std::uint8_t>;

struct LevelBoard {
    std::string leaderboard;
    std::string file;  // the level's file in the build list, for messages
    ColorGrid start;    // the moving dots as the level starts
    ColorGrid squares;  // the square dots
    std::optional<int> par;  // a daily puzzle's, proved when it was made; the board shows it
};

}  // namespace qv::services
