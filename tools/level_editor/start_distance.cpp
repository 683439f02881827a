#include "tools/level_editor/start_distance.h"

#include "game/solver/distance_bound.h"
#include "tools/level_editor/board_puzzle.h"
#include "tools/level_editor/solver.h"

namespace qv::editor {

StartDistance SolvedDistance(const BoardState& start, const solver::SolveBudget& budget) {
    const solver::Solution s = Shortest(start, budget);
    StartDistance d;
    if (s.found) d.par = static_cast<int>(s.moves.size());
    d.atLeast = s.atLeast;
    return d;
}

int DistanceBoundOf(const BoardState& start) {
    const BoardPuzzle board(start);
    const solver::DistanceBound bound(board.puzzle());
    return solver::DistanceBound::Moves(bound.Sum(board.Encode(start.moving)));
}

}  // namespace qv::editor
