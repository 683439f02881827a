#include "tools/level_editor/seed_candidates.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "game/board/puzzle_maker.h"

namespace qv::editor {

std::vector<SeedCandidate> CandidateStarts(const LevelSession& session, int first, int count, int minUnmatched,
                                           const QuickBoundOf& quickBound, std::vector<BoardState>& starts) {
    PuzzleMaker& board = session.board();
    // The session shows the solved arrangement: every seed starts from it, as in the board's search.
    BoardState start = CurrentState(board);
    std::vector<SeedCandidate> candidates;
    starts.clear();
    const auto take = [&](const PuzzleMaker::ColorGrid& moving) {
        for (int i = 0; i < start.width; ++i)
            for (int j = 0; j < start.height; ++j) start.moving[start.index({i, j})] = moving.at(i, j);
        return true;
    };
    const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(first) + count - 1, PuzzleMaker::kLastSeed);
    for (std::int64_t seed = first; seed <= last; ++seed) {
        const int s = static_cast<int>(seed);
        if (board.FirstSeed(s, s, take) != s) continue;
        const int unmatched = static_cast<int>(start.UnmatchedCells().size());
        if (unmatched < minUnmatched || unmatched == 0) continue;
        candidates.push_back({s, unmatched, start.Dots(), quickBound(start), std::nullopt});
        starts.push_back(start);
    }
    return candidates;
}

namespace {

// The likeliest to be short first: the lowest bound, then the fewest cells unmatched, then the seed,
// so that the choice is reproducible. A start whose bound lies beyond the target is no use. A
// random start is mostly far longer than its bound, so that the short ones are found first.
// Deepest first instead, the highest bound that can still give the target itself: a start as deep
// among its board's random starts as the par allows, at the cost of more candidates measured.
std::vector<std::size_t> MeasuringOrder(const std::vector<SeedCandidate>& candidates, const SeedTarget& target) {
    const int highest = target.deepest ? target.par : target.par + target.tolerance;
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < candidates.size(); ++k)
        if (candidates[k].quickBound <= highest) order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const SeedCandidate &x = candidates[a], &y = candidates[b];
        if (x.quickBound != y.quickBound) return target.deepest ? x.quickBound > y.quickBound : x.quickBound < y.quickBound;
        return x.unmatched < y.unmatched;
    });
    return order;
}

bool Hits(const StartDistance& d, int target) { return d.par == target && d.proved(); }

}  // namespace

std::optional<SeedCandidate> ChooseSeed(std::vector<SeedCandidate>& candidates, const std::vector<BoardState>& starts,
                                        const SeedTarget& target, const DistanceOf& screen, const DistanceOf& confirm,
                                        const std::function<void(const SeedCandidate&)>& report) {
    std::optional<SeedCandidate> nearest;
    const auto offBy = [&](const SeedCandidate& c) { return std::abs(*c.distance->par - target.par); };
    const auto fits = [&](const SeedCandidate& c) { return c.distance->proved() && offBy(c) <= target.tolerance; };
    const auto possible = [&](const SeedCandidate& c) {
        return c.distance->par && c.distance->atLeast <= target.par + target.tolerance &&
               *c.distance->par >= target.par - target.tolerance;
    };
    int measured = 0;
    std::optional<int> bound;
    for (std::size_t k : MeasuringOrder(candidates, target)) {
        SeedCandidate& c = candidates[k];
        // Deepest first, the tries count at each bound: the deepest starts rarely give a par as
        // short as the target, and the search goes on one bound shallower.
        if (target.deepest && bound != c.quickBound) {
            bound = c.quickBound;
            measured = 0;
        }
        if (target.tries > 0 && measured == target.tries) {
            if (target.deepest) continue;
            break;
        }
        ++measured;
        c.distance = screen(starts[k]);
        if (possible(c)) c.distance = confirm(starts[k]);
        if (report) report(c);
        if (!fits(c)) continue;
        if (Hits(*c.distance, target.par)) return c;
        if (!nearest || offBy(c) < offBy(*nearest)) nearest = c;
    }
    return nearest;
}

}  // namespace qv::editor
