/*
 * Turns an editor board into the game solver's puzzle and runs one of two searches on it.
 * FewestMoves first refuses boards that cannot be packed or whose colours cannot match, then packs
 * start and goal, searches, and turns the answer back into board cells. Shortest hands the board
 * to the whole solver without those checks.
 */
#include "tools/level_editor/solver.h"

#include "game/solver/packed_search.h"
#include "tools/level_editor/board_puzzle.h"

namespace qv::editor {

namespace {

SolveResult Unsolved(int atLeast, std::string why) {
    SolveResult result;
    result.atLeast = atLeast;
    result.why = std::move(why);
    return result;
}

}  // namespace

// `why` is written on a refusal alone; on success it keeps what it held.
bool Packable(const BoardState& start, std::string& why) {
    const BoardPuzzle board(start);
    const solver::PackedPuzzle packing(board.puzzle());
    if (packing.fits()) return true;
    why = "the solver takes boards whose dots fit 64 bits at " + std::to_string(packing.bits()) +
          " bits a dot; this one has " + std::to_string(packing.slots()) + " dots";
    return false;
}

SolveResult FewestMoves(const BoardState& start, const SolveLimits& limits) {
    std::string why;
    if (!Packable(start, why)) return Unsolved(0, why);
    // Moving dots about never changes their colours, so a mismatch is refused before any position
    // is searched.
    if (start.SquareColors() != start.MovingColors())
        return Unsolved(0, "the moving dots' colours are not the square dots' colours: no arrangement solves it");
    const BoardPuzzle board(start);
    const solver::PackedPuzzle packing(board.puzzle());
    const solver::PackedResult found =
        solver::PackedFewestMoves(packing, packing.Pack(board.Encode(start.moving)),
                                  packing.Pack(board.puzzle().targets()), {limits.maxMoves, limits.maxPositions});
    if (!found.solved) return Unsolved(found.atLeast, found.why);
    SolveResult result{true, {}, 0, ""};
    // The search names squares by their index in the puzzle; callers want the cell, in the same
    // order.
    for (std::size_t s : found.moves) {
        const board::Cell c = board.puzzle().squares()[s].cell;
        result.moves.push_back({c.i, c.j});
    }
    return result;
}

solver::Solution Shortest(const BoardState& start, const solver::SolveBudget& budget) {
    const BoardPuzzle board(start);
    return solver::Solve(board.puzzle(), board.Encode(start.moving), budget);
}

}  // namespace qv::editor
