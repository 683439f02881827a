// A level's start worked out apart from the board's code: the seeded draws of squares from the
// game's generator, each turned on plain colour data, and the runner's dump rows of a state. The
// game's start is checked against this, not against its own shuffle.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/json.h"
#include "engine/random.h"
#include "tools/level_editor/board_state.h"
#include "tools/level_editor/level_cells.h"

namespace qv::test {

// min(2000, cells²) clockwise turns of squares drawn as (i, j), i first; a square with a hole is
// drawn again without counting.
inline editor::BoardState ShuffledIndependently(editor::BoardState state, int seed) {
    if (state.TurnableSquares().empty()) return state;
    Random random;
    random.Seed(seed);
    const std::int64_t cells = static_cast<std::int64_t>(state.width) * state.height;
    const std::int64_t turns = std::min<std::int64_t>(2000, cells * cells);
    for (std::int64_t made = 0; made < turns;) {
        const int i = random.Range(0, state.width - 1);
        const int j = random.Range(0, state.height - 1);
        const bool whole = state.occupied({i, j}) && state.occupied({i + 1, j}) && state.occupied({i, j + 1}) &&
                           state.occupied({i + 1, j + 1});
        if (!whole) continue;
        state.Turn({i, j});
        ++made;
    }
    return state;
}

// The colours of a state's moving dots as the runner's dump writes them: rows from the top.
inline Json DumpRows(const editor::BoardState& state) {
    Json rows = Json::array();
    for (int j = state.height - 1; j >= 0; --j) {
        Json row = Json::array();
        for (int i = 0; i < state.width; ++i) {
            const auto& color = state.moving[state.index({i, j})];
            row.push_back(color ? Json(std::string(editor::ColorName(*color))) : Json());
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace qv::test
