#include "game/solver/matching_bound.h"

#include <algorithm>
#include <vector>

#include "game/solver/assignment.h"

namespace qv::solver {

MatchingBound::MatchingBound(const Puzzle& puzzle, const DistanceTable& table)
    : puzzle_(puzzle), table_(table), nearest_(puzzle) {
    for (Color t : puzzle.targets())
        if (t != kHole) colors_ = std::max(colors_, t + 1);
}

int MatchingBound::ColorCost(const Position& p, Color color) const {
    // Each thread keeps its own room, so that searches share the bound and allocate once.
    thread_local std::vector<std::uint16_t> dots, cells;
    thread_local std::vector<int> cost;
    thread_local AssignmentRoom room;
    dots.clear();
    cells.clear();
    const auto& targets = puzzle_.targets();
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (p[k] == targets[k]) continue;
        if (p[k] == color) dots.push_back(static_cast<std::uint16_t>(k));
        if (targets[k] == color) cells.push_back(static_cast<std::uint16_t>(k));
    }
    const std::size_t n = dots.size();
    if (n == 0) return 0;
    if (!table_.fits()) {
        int sum = 0;
        for (std::uint16_t dot : dots) sum = std::min(sum + nearest_.Steps(color, dot), kFar);
        return sum;
    }
    if (n == 1) return table_.Steps(dots[0], cells[0]) == DistanceTable::kFar ? kFar : table_.Steps(dots[0], cells[0]);
    cost.resize(n * n);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b) cost[a * n + b] = table_.Steps(dots[a], cells[b]);
    const int total = AssignmentCost(cost.data(), n, room);
    return total >= DistanceTable::kFar ? kFar : total;
}

MatchingBound::Costs MatchingBound::Of(const Position& p) const {
    Costs costs{};
    for (int color = 0; color < colors_; ++color) costs[static_cast<std::size_t>(color)] = ColorCost(p, static_cast<Color>(color));
    return costs;
}

void MatchingBound::Turned(const Position& p, std::size_t square, Costs& costs) const {
    const auto& c = puzzle_.squares()[square].corners;
    bool done[kMaxColors] = {};
    // Only the colours of the dots moved: a cell matched or unmatched by the turn lost or gained a
    // dot of its own colour, which moved.
    for (std::uint16_t cell : c) {
        const Color color = p[cell];
        if (color >= colors_ || done[color]) continue;
        done[color] = true;
        costs[color] = ColorCost(p, color);
    }
}

int MatchingBound::Sum(const Costs& costs) {
    int sum = 0;
    for (int cost : costs) sum = std::min(sum + cost, kFar);
    return sum;
}

}  // namespace qv::solver
