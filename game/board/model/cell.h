// A cell of the board, and the cell under a point of the world: dots stand at whole numbers, and a
// cell covers [n, n + 1) on each axis, column i along x and row j along y, up.
#pragma once

#include <climits>

namespace qv::board {

struct Cell {
    int i = 0, j = 0;
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

constexpr Cell operator+(Cell a, Cell b) { return {a.i + b.i, a.j + b.j}; }

// Far beyond any board, yet safe to convert and to add one to.
inline constexpr int kFarIndex = INT_MAX / 2;

// The column or row of a world coordinate: truncation, with -1 for anything below 0 (and for a
// coordinate that is not a number), so that a point in (-1, 0) stays off the board instead of
// falling into cell 0; far coordinates are clamped, so the conversion never overflows.
constexpr int GridIndex(float v) {
    if (!(v >= 0)) return -1;
    if (v >= static_cast<float>(kFarIndex)) return kFarIndex;
    return static_cast<int>(v);
}

constexpr Cell CellOf(float x, float y) { return {GridIndex(x), GridIndex(y)}; }

}  // namespace qv::board
