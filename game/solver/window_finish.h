// The end of a solve on a large board: when the dots still off their colour lie close together,
// the shortest way to put them right without disturbing the rest is found exactly, by the search
// from both ends on the small window of the board around them (the other cells held as holes).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/solver/puzzle.h"

namespace qv::solver {

// The squares to turn (by index in the puzzle's squares) that solve `p`, found within a window round
// its unmatched cells in at most `positions` positions; none if the window does not pack
// fits or the search finds nothing.
std::optional<std::vector<std::size_t>> FinishInWindow(const Puzzle& puzzle, const Position& p, std::size_t positions);

}  // namespace qv::solver
