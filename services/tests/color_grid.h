// A board's dots as the level editor measures them (column by column, none for a hole), on the
// server's grid of colour codes, so the two starts compare cell by cell.
#pragma once

#include <optional>
#include <vector>

#include "game/dots/dot_color.h"
#include "services/levels/level_board.h"

namespace qv::services::test {

inline ColorGrid GridOf(const std::vector<std::optional<DotColor>>& colors, int width, int height) {
    ColorGrid grid(width, height, 0);
    grid.ForEachCell([&](int i, int j) {
        const auto& color = colors[static_cast<std::size_t>(i * height + j)];
        grid.set(i, j, color ? static_cast<std::uint8_t>(1 + static_cast<int>(*color)) : 0);
    });
    return grid;
}

}  // namespace qv::services::test
