#include "tools/level_editor/seed_finder.h"

#include "game/board/puzzle_maker.h"
#include "tools/level_editor/board_state.h"
#include "tools/level_editor/level_error.h"
#include "tools/level_editor/solver.h"

namespace qv::editor {

namespace {

constexpr int kProgressEvery = 200;  // seeds between two reports

void RequireReachable(const PuzzleMaker& board, const SeedWishes& wishes) {
    const BoardState state = CurrentState(board);
    if (wishes.minUnmatched > state.Dots())
        throw LevelError("the board has " + std::to_string(state.Dots()) +
                         " dots: " + std::to_string(wishes.minUnmatched) + " cannot start unmatched");
    if (wishes.minMoves && wishes.maxMoves && *wishes.minMoves > *wishes.maxMoves)
        throw LevelError("the fewest moves asked for run from " + std::to_string(*wishes.minMoves) + " down to " +
                         std::to_string(*wishes.maxMoves));
    std::string why;
    if ((wishes.minMoves || wishes.maxMoves) && !Packable(state, why)) throw LevelError("cannot count moves: " + why);
}

// The start the seed gave meets the author's wishes; `found` gets what was measured.
bool MeetsWishes(const PuzzleMaker& board, const SeedWishes& wishes, SeedFound& found) {
    const BoardState start = CurrentState(board);
    found.unmatched = static_cast<int>(start.UnmatchedCells().size());
    if (found.unmatched < wishes.minUnmatched) return false;
    if (!wishes.minMoves && !wishes.maxMoves) return true;
    SolveLimits limits;
    if (wishes.maxMoves) limits.maxMoves = *wishes.maxMoves;
    const SolveResult solved = FewestMoves(start, limits);
    if (!solved.solved) return false;
    found.moves = static_cast<int>(solved.moves.size());
    return !wishes.minMoves || *found.moves >= *wishes.minMoves;
}

// The board's own search, from the seed found, must stop at it at once.
void ConfirmWithBoardSearch(const LevelSession& session, int seed) {
    PuzzleMaker& board = session.board();
    board.RandomSeed = seed;
    board.findSeed = true;
    const std::string text = session.Text();
    board.findSeed = false;
    const auto check = LevelSession::FromText(text, session.file());
    if (check->board().findSeed || check->board().RandomSeed != seed)
        throw LevelError(session.file() + ": the board's own seed search does not stop at seed " +
                         std::to_string(seed));
}

}  // namespace

std::optional<SeedFound> FindSeed(LevelSession& session, std::optional<int> first, const SeedWishes& wishes,
                                  const SeedProgress& progress) {
    PuzzleMaker& board = session.board();
    RequireReachable(board, wishes);
    const int from = first.value_or(board.RandomSeed);
    const int last = PuzzleMaker::kLastSeed;
    // The session shows the solved arrangement: every seed starts from it, as in the board's search.
    for (int seed = from; seed <= last; ++seed) {
        if (progress && (seed - from) % kProgressEvery == 0) progress(seed, from, last);
        board.ShufflePuzzle(seed);
        SeedFound found{seed, 0, std::nullopt};
        const bool good = board.ListedCellsDiffer() && MeetsWishes(board, wishes, found);
        board.ResetPuzzle(false);
        if (!good) continue;
        if (progress) progress(seed, from, last);
        ConfirmWithBoardSearch(session, seed);
        return found;
    }
    if (progress) progress(last, from, last);
    return std::nullopt;
}

}  // namespace qv::editor
