// The keyboard's cursor over the board: which square it stands on and where an arrow key takes it.
// It only ever stands on a square that can turn; an arrow skips the squares that cannot.
// `canTurn(Cell)` tells the squares of a width x height board that turn.
#pragma once

#include <cstdlib>
#include <optional>

#include "game/board/model/cell.h"

namespace qv {

enum class CursorStep { Left, Right, Up, Down };

// The turning square nearest `to` (in half cells, so that a point between squares can be asked
// for), the lowest row first and then the leftmost on a tie; none when no square turns.
template <class CanTurn>
std::optional<board::Cell> NearestSquare(int width, int height, int toHalfI, int toHalfJ, CanTurn&& canTurn) {
    std::optional<board::Cell> best;
    long bestDistance = 0;
    for (int j = 0; j < height - 1; ++j)
        for (int i = 0; i < width - 1; ++i) {
            if (!canTurn(board::Cell{i, j})) continue;
            const long di = 2L * i - toHalfI, dj = 2L * j - toHalfJ;
            const long distance = di * di + dj * dj;
            if (!best || distance < bestDistance) best = board::Cell{i, j}, bestDistance = distance;
        }
    return best;
}

// Where the cursor first stands: the turning square nearest the board's middle.
template <class CanTurn>
std::optional<board::Cell> FirstSquare(int width, int height, CanTurn&& canTurn) {
    return NearestSquare(width, height, width - 2, height - 2, canTurn);
}

// The square an arrow takes the cursor to from `from`: the nearest turning square on the arrow's
// side, in the same row or column when one is there, else in the nearest row or column that has
// one. `from` itself when there is none: the cursor stops at the edge.
template <class CanTurn>
board::Cell StepSquare(int width, int height, board::Cell from, CursorStep step, CanTurn&& canTurn) {
    const bool across = step == CursorStep::Left || step == CursorStep::Right;
    const int sign = step == CursorStep::Right || step == CursorStep::Up ? 1 : -1;
    board::Cell best = from;
    int bestAside = 0, bestAhead = 0;
    bool found = false;
    for (int j = 0; j < height - 1; ++j)
        for (int i = 0; i < width - 1; ++i) {
            const int ahead = sign * (across ? i - from.i : j - from.j);
            const int aside = std::abs(across ? j - from.j : i - from.i);
            if (ahead <= 0 || !canTurn(board::Cell{i, j})) continue;
            if (!found || aside < bestAside || (aside == bestAside && ahead < bestAhead)) {
                best = {i, j};
                bestAside = aside;
                bestAhead = ahead;
                found = true;
            }
        }
    return best;
}

}  // namespace qv
