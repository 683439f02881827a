// The command that weighs candidate seeds for a level (seeds): each start's unmatched share and
// distance from solved, or the seed whose start asks for a target par.
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/board/puzzle_maker.h"
#include "game/solver/budgets.h"
#include "tools/level_editor/commands.h"
#include "tools/level_editor/level_facts.h"
#include "tools/level_editor/seed_candidates.h"
#include "tools/level_editor/start_distance.h"
#include "tools/level_editor/wording.h"

namespace qv::editor {

namespace {

constexpr int kDefaultCount = 1000;
// The default proof budget depends on the mode: a plain listing gives each start 200 times the
// positions a --target run does. --positions overrides either.
constexpr int kListProofPositions = 20'000'000, kTargetProofPositions = 100'000;

// Rounds half up in whole numbers: 2 of 3 gives (400 + 3) / 6 = 67, and 1 of 3 gives 203 / 6 = 33.
// `whole` must not be zero.
std::string Percent(int part, int whole) { return std::to_string((200 * part + whole) / (2 * whole)) + "%"; }

// Three outcomes: no solution found, so only the lower bound is told; a par that equals its bound,
// which is proved; or a par with a gap, where a shorter solution may still exist.
std::string Distance(const StartDistance& d) {
    if (!d.par) return "par not found (at least " + std::to_string(d.atLeast) + ")";
    const std::string par = "par " + std::to_string(*d.par);
    if (d.proved()) return par + " proved";
    return par + " (at least " + std::to_string(d.atLeast) + ")";
}

std::string Line(const SeedCandidate& c) {
    std::string text = "seed " + std::to_string(c.seed) + ": " + std::to_string(c.unmatched) + " of " +
                       std::to_string(c.dots) + " unmatched (" + Percent(c.unmatched, c.dots) + "), bound " +
                       std::to_string(c.quickBound);
    // The distance is empty under --bound-only, and the line then ends at the quick bound.
    if (c.distance) text += ", " + Distance(*c.distance);
    return text;
}

// --count is how many seeds are tried: say where the ones not printed went.
void Leftover(Streams& io, const std::string& file, int from, int count, int atLeast, std::size_t taken) {
    // Seeds past the last one are never tried: with the last at 99,999, --from 99990 --count 1000
    // tries 10.
    const int tried = static_cast<int>(std::min<std::int64_t>(count, std::int64_t{PuzzleMaker::kLastSeed} - from + 1));
    if (static_cast<int>(taken) == count) return;
    io.err << file << ": " << taken << " of " << Counted(tried, "seed") << " from " << from << " are candidates";
    // The floor is 1 even for --min-unmatched 0, because CandidateStarts drops a start with
    // nothing unmatched.
    if (tried > static_cast<int>(taken))
        io.err << "; the other " << tried - static_cast<int>(taken) << " start with a listed cell matched or fewer than "
               << Counted(std::max(atLeast, 1), "cell") << " unmatched (--min-unmatched)";
    if (tried < count) io.err << "; the seeds end at " << Thousands(PuzzleMaker::kLastSeed);
    io.err << "\n";
}

int RunSeeds(Arguments& args, Streams& io) {
    const std::string file = args.Next("FILE");
    args.Done();
    // The range applies to a given value only; the fallback is returned as it is. The default
    // maximum is one past the last seed, so --count can cover every seed from 0, while --from at
    // that maximum leaves none to try.
    const auto number = [&](const char* name, int fallback, int min, int max = PuzzleMaker::kLastSeed + 1) {
        const auto given = args.Option(name);
        return given ? ParseInt(*given, name, min, max) : fallback;
    };
    const int from = number("--from", 0, 0), count = number("--count", kDefaultCount, 1);
    solver::SolveBudget budget;
    // Aiming at a par, most candidates miss it: the depth-first search gets little time for each,
    // and the par taken is confirmed with the recording search's own budget anyway.
    const int proofPositions = args.Option("--target") ? kTargetProofPositions : kListProofPositions;
    budget.search.proofPositions = static_cast<std::size_t>(number("--positions", proofPositions, 1, 2'000'000'000));
    budget.search.beamWidth = number("--beam", budget.search.beamWidth, 1, 1 << 20);
    // 0 makes SolvedDistance skip the exact search it otherwise tries first.
    budget.packedPositions = static_cast<std::size_t>(number("--packed", 12'000'000, 0, 2'000'000'000));
    const auto session = LevelSession::Open(file);
    const auto minUnmatched = args.Option("--min-unmatched").value_or("third");
    const int dots = CurrentState(session->board()).Dots();
    const int atLeast = minUnmatched == "third" ? ThirdOf(dots) : ParseInt(minUnmatched, "--min-unmatched", 0, dots);
    std::vector<BoardState> starts;
    // `candidates` and `starts` run parallel: index k must mean the same seed in both, so neither
    // may be sorted or filtered alone.
    auto candidates = CandidateStarts(*session, from, count, atLeast, DistanceBoundOf, starts);
    Leftover(io, file, from, count, atLeast, candidates.size());
    // `budget` is captured by reference, so the move limit set further down for a target reaches
    // the screening too: par 12 with tolerance 2 stops it at 14 moves.
    const DistanceOf distanceOf = [&](const BoardState& start) { return SolvedDistance(start, budget); };
    // Flushed line by line, since measuring one start can take long.
    const auto print = [&](const SeedCandidate& c) { io.out << Line(c) << "\n" << std::flush; };
    if (!args.Option("--target")) {
        // The quick bound alone: how deep a board's random starts lie, in a moment for any board.
        const bool boundOnly = args.Flag("--bound-only");
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (!boundOnly) candidates[k].distance = distanceOf(starts[k]);
            print(candidates[k]);
        }
        return 0;
    }
    SeedTarget target;
    target.par = number("--target", 0, 1);
    target.tolerance = number("--tolerance", 0, 0);
    target.tries = number("--tries", 0, 0);
    target.deepest = args.Flag("--deepest");
    // A start that asks for more moves than the target allows is of no use: the search stops there.
    budget.search.maxMoves = target.par + target.tolerance;
    // Confirming ignores --positions, --beam, --packed and the move limit above, so its par can
    // differ from the screened one.
    const DistanceOf asRecorded = [](const BoardState& start) { return SolvedDistance(start, solver::kAuthoringBudget); };
    // A candidate is printed after any confirming, so its line shows the distance that decided.
    const auto chosen = ChooseSeed(candidates, starts, target, distanceOf, asRecorded, print);
    // With --tries, candidates may be left unmeasured, so a failure here does not show that no
    // seed among them fits.
    if (!chosen) {
        io.err << file << ": no seed from " << from << " among " << Counted(count, "seed") << " gives a par of "
               << target.par << (target.tolerance ? " or within " + std::to_string(target.tolerance) : "")
               << ", proved\n";
        return 1;
    }
    // The choice is only printed here, not set in the level.
    io.out << "chosen " << Line(*chosen) << "\n";
    return 0;
}

}  // namespace

const std::vector<Command>& SeedCommands() {
    // The bool beside each option tells whether a value follows it: true for those RunSeeds reads
    // with Option, false for those it reads with Flag. The two must agree.
    static const std::vector<Command> commands{
        {"seeds",
         "FILE [--from N] [--count N] [--min-unmatched N|third] [--positions N] [--beam N] [--packed N] [--bound-only] "
         "[--target PAR [--tolerance N] [--tries N] [--deepest]]",
         "each candidate seed's start: unmatched share, bound and par; with --target, the seed that gives that par",
         {{"--from", true},
          {"--count", true},
          {"--min-unmatched", true},
          {"--positions", true},
          {"--beam", true},
          {"--packed", true},
          {"--target", true},
          {"--tolerance", true},
          {"--tries", true},
          {"--bound-only", false},
          {"--deepest", false}},
         RunSeeds},
    };
    return commands;
}

}  // namespace qv::editor
