// The seeded scramble a level starts from, on the grid alone: the caller places the dots once it is
// done, however many squares were turned.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/board/model/grid.h"

namespace qv::board {

inline constexpr std::int64_t kMaxShuffleTurns = 2000;

// (width x height) squared, at most 2000: 256 turns on a 4 x 4 board, 2000 from 45 cells on.
constexpr std::int64_t ShuffleTurns(int width, int height) {
    const std::int64_t cells = static_cast<std::int64_t>(width) * height;
    return std::min(kMaxShuffleTurns, cells * cells);
}

// Turns ShuffleTurns(width, height) squares of a width x height board, each drawn from `random` as
// its column in [0, width - 1), then its row in [0, height - 1); a square that cannot turn is drawn
// again without counting. `turned` (of the grid's size) gets a mark on the lower-left cell of every
// square turned. A board where no square can turn is left alone without a draw: the draws would
// never end. Returns whether anything was drawn.
//
// Turns only hand dots round among the four cells of a square, so the holes, and with them the
// squares that can turn, stay where they are: they are found once, before the first draw.
template <class T, class Generator>
bool Shuffle(Grid<T>& grid, int width, int height, Generator& random, Grid<std::uint8_t>* turned = nullptr) {
    const std::int64_t count = ShuffleTurns(width, height);
    if (count < 1 || !grid.AnySquareCanTurn(width, height)) return false;
    const auto rows = static_cast<std::size_t>(height - 1);
    // The four cells of every square that can turn, by i * rows + j; none for one that cannot.
    std::vector<std::array<T*, 4>> squares(static_cast<std::size_t>(width - 1) * rows);
    for (int i = 0; i < width - 1; ++i)
        for (int j = 0; j < height - 1; ++j)
            if (grid.CanTurn({i, j}, width, height))
                squares[static_cast<std::size_t>(i) * rows + static_cast<std::size_t>(j)] = {
                    &grid.cell({i, j}), &grid.cell(CornerOf({i, j}, kLowerRight)), &grid.cell(CornerOf({i, j}, kUpperRight)),
                    &grid.cell(CornerOf({i, j}, kUpperLeft))};
    const typename Generator::Span columns(0, width - 1), rowsDrawn(0, height - 1);
    // A copy of its own keeps the generator's state in a register rather than in memory that the
    // turns' stores might alias; the caller's generator goes on from where the copy stops.
    Generator draws = random;
    for (std::int64_t made = 0; made < count;) {
        const int i = columns.Draw(draws);
        const int j = rowsDrawn.Draw(draws);
        const std::array<T*, 4>& square = squares[static_cast<std::size_t>(i) * rows + static_cast<std::size_t>(j)];
        if (!square[0]) continue;
        TurnCorners(square, false);
        if (turned) turned->cell(i, j) = 1;
        ++made;
    }
    random = draws;
    return true;
}

}  // namespace qv::board
