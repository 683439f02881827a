// The squares of a board and their turn. Square (i, j) is the 2 x 2 block of cells whose lower-left
// cell is (i, j); it turns when it lies on the board and none of its cells is a hole.
#pragma once

#include <array>

#include "game/board/model/cell.h"

namespace qv::board {

// A square's corners, in the order their dots are handed round and sent to their cells.
enum Corner { kLowerLeft, kLowerRight, kUpperRight, kUpperLeft };
inline constexpr std::array<Cell, 4> kCornerOffsets{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

constexpr Cell CornerOf(Cell square, int corner) { return square + kCornerOffsets[static_cast<unsigned>(corner)]; }

using Permutation = std::array<int, 4>;

// A player's move, a quarter turn clockwise with y up: each corner takes the dot of the corner
// named here (the lower-left takes the lower-right's, and so on round). This line alone says which
// way squares turn; the undo, the solver and the editor follow it.
inline constexpr Permutation kMoveTakesFrom{kLowerRight, kUpperRight, kUpperLeft, kLowerLeft};

constexpr Permutation Inverse(const Permutation& takesFrom) {
    Permutation inverse{};
    for (int corner = 0; corner < 4; ++corner) inverse[static_cast<unsigned>(takesFrom[static_cast<unsigned>(corner)])] = corner;
    return inverse;
}

// The undo hands every dot back: the exact inverse of the move.
inline constexpr Permutation kUndoTakesFrom = Inverse(kMoveTakesFrom);

constexpr const Permutation& TakesFrom(bool undo) { return undo ? kUndoTakesFrom : kMoveTakesFrom; }

constexpr bool SquareInside(int width, int height, Cell square) {
    return square.i >= 0 && square.j >= 0 && square.i < width - 1 && square.j < height - 1;
}

// Whether the square can turn on a width x height board whose cells `occupied(Cell)` tells apart
// from holes.
template <class Occupied>
constexpr bool SquareCanTurn(int width, int height, Cell square, Occupied&& occupied) {
    return SquareInside(width, height, square) && occupied(square) && occupied(CornerOf(square, kLowerRight)) &&
           occupied(CornerOf(square, kUpperLeft)) && occupied(CornerOf(square, kUpperRight));
}

// Hands the contents of a square's four cells round, given in corner order.
template <class T>
constexpr void TurnCorners(const std::array<T*, 4>& corners, bool undo) {
    const std::array<T, 4> old{*corners[0], *corners[1], *corners[2], *corners[3]};
    const Permutation& from = TakesFrom(undo);
    for (unsigned corner = 0; corner < 4; ++corner) *corners[corner] = old[static_cast<unsigned>(from[corner])];
}

// Turns a square known to be able to turn; `cellAt(Cell)` gives a reference to a cell's content.
template <class CellAt>
constexpr void TurnSquare(Cell square, bool undo, CellAt&& cellAt) {
    TurnCorners(std::array{&cellAt(square), &cellAt(CornerOf(square, kLowerRight)), &cellAt(CornerOf(square, kUpperRight)),
                           &cellAt(CornerOf(square, kUpperLeft))},
                undo);
}

}  // namespace qv::board
