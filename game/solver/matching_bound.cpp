#include "game/solver/matching_bound.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "game/solver/assignment.h"

namespace qv::solver {

namespace {

std::atomic<std::uint64_t> nextId{1};

// The latest costs met, by bound, colour and the cells holding the colour's dots.
struct KeptCost {
    std::uint64_t cells = 0;
    std::uint64_t bound = 0;  // 0: empty
    Color color = 0;
    std::int32_t cost = 0;
};
constexpr std::size_t kKeptCosts = std::size_t{1} << 14;

std::size_t KeptSlot(std::uint64_t cells, Color color) {
    std::uint64_t z = cells * 0x9E3779B97F4A7C15ULL + color;
    z ^= z >> 29;
    z *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::size_t>(z >> 32) & (kKeptCosts - 1);
}

}  // namespace

MatchingBound::MatchingBound(const Puzzle& puzzle, const DistanceTable& table)
    : puzzle_(puzzle), table_(table), nearest_(puzzle), id_(nextId++) {
    for (Color t : puzzle.targets())
        if (t != kHole) colors_ = std::max(colors_, t + 1);
}

int MatchingBound::ColorCost(const Position& p, Color color) const {
    // Each thread keeps its own room, so that searches share the bound and allocate once.
    thread_local std::vector<std::uint16_t> dots, cells;
    dots.clear();
    cells.clear();
    const auto& targets = puzzle_.targets();
    std::uint64_t held = 0;  // the cells holding the colour's dots, on a board of up to 64
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (p[k] == color) held |= std::uint64_t{1} << (k & 63);
        if (p[k] == targets[k]) continue;
        if (p[k] == color) dots.push_back(static_cast<std::uint16_t>(k));
        if (targets[k] == color) cells.push_back(static_cast<std::uint16_t>(k));
    }
    if (dots.size() < 2 || p.size() > 64 || !table_.fits()) return Matched(color, dots, cells);
    thread_local std::vector<KeptCost> kept(kKeptCosts);
    KeptCost& slot = kept[KeptSlot(held, color)];
    if (slot.bound != id_ || slot.cells != held || slot.color != color) slot = {held, id_, color, Matched(color, dots, cells)};
    return slot.cost;
}

int MatchingBound::Matched(Color color, const std::vector<std::uint16_t>& dots,
                           const std::vector<std::uint16_t>& cells) const {
    thread_local std::vector<int> cost;
    thread_local AssignmentRoom room;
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
