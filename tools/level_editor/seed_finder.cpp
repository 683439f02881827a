#include "tools/level_editor/seed_finder.h"

#include <algorithm>

#include "game/board/puzzle_maker.h"
#include "game/solver/packed_search.h"
#include "tools/level_editor/board_puzzle.h"
#include "tools/level_editor/board_state.h"
#include "tools/level_editor/level_error.h"
#include "tools/level_editor/solver.h"

namespace qv::editor {

namespace {

void RequireReachable(const BoardState& solved, const SeedWishes& wishes) {
    if (wishes.minUnmatched > solved.Dots())
        throw LevelError("the board has " + std::to_string(solved.Dots()) +
                         " dots: " + std::to_string(wishes.minUnmatched) + " cannot start unmatched");
    if (wishes.minMoves && wishes.maxMoves && *wishes.minMoves > *wishes.maxMoves)
        throw LevelError("the fewest moves asked for run from " + std::to_string(*wishes.minMoves) + " down to " +
                         std::to_string(*wishes.maxMoves));
    std::string why;
    if ((wishes.minMoves || wishes.maxMoves) && !Packable(solved, why)) throw LevelError("cannot count moves: " + why);
}

bool MovesAsked(const SeedWishes& wishes) { return wishes.minMoves || wishes.maxMoves; }

// What the author asks of a start beyond the listed cells, judged from the start's colours alone.
// A shuffle only hands moving dots round among occupied cells, so the square dots, the packing and
// the solved position are those of the solved board for every seed: they are made once.
class StartJudge {
public:
    StartJudge(const BoardState& solved, const SeedWishes& wishes)
        : wishes_(wishes), start_(solved), board_(solved), packing_(board_.puzzle()) {
        // The solver's own refusals, which hold for every start alike.
        solvable_ = packing_.fits() && solved.SquareColors() == solved.MovingColors();
        if (solvable_) goal_ = packing_.Pack(board_.puzzle().targets());
    }

    // Whether the start meets the wishes; `found` gets what was measured.
    bool Meets(const PuzzleMaker::ColorGrid& moving, SeedFound& found) {
        for (int i = 0; i < start_.width; ++i)
            for (int j = 0; j < start_.height; ++j) start_.moving[start_.index({i, j})] = moving.at(i, j);
        found.unmatched = static_cast<int>(start_.UnmatchedCells().size());
        if (found.unmatched < wishes_.minUnmatched) return false;
        if (!MovesAsked(wishes_)) return true;
        if (!solvable_) return false;
        solver::PackedLimits limits;
        if (wishes_.maxMoves) limits.maxMoves = *wishes_.maxMoves;
        const solver::PackedResult solved =
            solver::PackedFewestMoves(packing_, packing_.Pack(board_.Encode(start_.moving)), goal_, limits);
        if (!solved.solved) return false;
        found.moves = static_cast<int>(solved.moves.size());
        return !wishes_.minMoves || *found.moves >= *wishes_.minMoves;
    }

private:
    const SeedWishes& wishes_;
    BoardState start_;  // the solved board's squares, and the moving dots of the start being judged
    BoardPuzzle board_;
    solver::PackedPuzzle packing_;
    solver::PackedPuzzle::Packed goal_ = 0;
    bool solvable_ = false;
};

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
    // The session shows the solved arrangement: every seed starts from it, as in the board's search.
    const BoardState solved = CurrentState(board);
    RequireReachable(solved, wishes);
    StartJudge judge(solved, wishes);
    const int from = first.value_or(board.RandomSeed);
    const int last = PuzzleMaker::kLastSeed;
    SeedFound found;
    const auto meets = [&](const PuzzleMaker::ColorGrid& moving) { return judge.Meets(moving, found); };
    // The seeds go to the board's search a report's worth at a time.
    for (int start = from; start <= last; start += kSeedsPerReport) {
        if (progress) progress(start, from, last);
        const std::optional<int> seed = board.FirstSeed(start, std::min(last, start + kSeedsPerReport - 1), meets);
        if (!seed) continue;
        found.seed = *seed;
        if (progress) progress(*seed, from, last);
        ConfirmWithBoardSearch(session, *seed);
        return found;
    }
    if (progress) progress(last, from, last);
    return std::nullopt;
}

}  // namespace qv::editor
