// The solver on an editor board: the exact search from both ends (FewestMoves), for boards whose
// dots pack into 64 bits, and the whole solver (Shortest), which answers for any board with the
// shortest solution it finds and whether that is proved.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/solver/solver.h"
#include "tools/level_editor/board_state.h"

namespace qv::editor {

struct SolveLimits {
    int maxMoves = 60;
    std::size_t maxPositions = 12'000'000;  // about 100 MB
};

struct SolveResult {
    bool solved = false;
    std::vector<Cell> moves;  // when solved: the squares to turn, in order, fewest possible
    int atLeast = 0;          // when not: no solution takes fewer moves than this
    std::string why;          // when not: the board too large, a limit reached, or no solution at all
};

// Whether the exact search can pack the board's positions, and if not why.
bool Packable(const BoardState& start, std::string& why);

SolveResult FewestMoves(const BoardState& start, const SolveLimits& limits = {});

solver::Solution Shortest(const BoardState& start, const solver::SolveBudget& budget = {});

}  // namespace qv::editor
