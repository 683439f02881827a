#include "tools/level_editor/start_distance.h"

#include "game/solver/distance_bound.h"
#include "tools/level_editor/board_puzzle.h"
#include "tools/level_editor/solver.h"

namespace qv::editor {

namespace {

// The exact search alone, when it settles the distance: a par, or none within the moves allowed.
std::optional<StartDistance> Settled(const BoardState& start, const solver::SolveBudget& budget) {
    std::string why;
    if (budget.packedPositions == 0 || !Packable(start, why)) return std::nullopt;
    const SolveResult exact = FewestMoves(start, {budget.search.maxMoves, budget.packedPositions});
    if (exact.solved) {
        const int moves = static_cast<int>(exact.moves.size());
        return StartDistance{moves, moves};
    }
    if (exact.atLeast > budget.search.maxMoves) return StartDistance{std::nullopt, exact.atLeast};
    return std::nullopt;
}

}  // namespace

// The solver goes on from an exact search that ran out of moves as from one that ran out of
// positions, though no search can then find a solution within the moves: most candidates for a
// par are such, and the rest of the search would cost them seconds each for nothing.
StartDistance SolvedDistance(const BoardState& start, const solver::SolveBudget& budget) {
    if (const auto settled = Settled(start, budget)) return *settled;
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
