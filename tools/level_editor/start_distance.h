// How far a start lies from solved, by the game's solver: its shortest solution within a budget,
// and the quick bound from the dots' distances alone.
#pragma once

#include "game/solver/solver.h"
#include "tools/level_editor/board_state.h"
#include "tools/level_editor/seed_candidates.h"

namespace qv::editor {

StartDistance SolvedDistance(const BoardState& start, const solver::SolveBudget& budget);
// The bound the solver's search starts from: a quarter of the dots' distances from their colours.
int DistanceBoundOf(const BoardState& start);

}  // namespace qv::editor
