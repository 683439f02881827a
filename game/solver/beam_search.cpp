#include "game/solver/beam_search.h"

#include <algorithm>

#include "game/board/model/square.h"
#include "game/solver/move_rules.h"

namespace qv::solver {

namespace {

// splitmix64: fixed keys, so that every build ranks ties alike and gives the same hints.
std::uint64_t Mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

bool Nearer(const auto& a, const auto& b) { return a.sum != b.sum ? a.sum < b.sum : a.hash < b.hash; }

}  // namespace

BeamSearch::BeamSearch(const Puzzle& puzzle, const DistanceBound& bound, const Position& start, int width,
                       int maxMoves)
    : puzzle_(puzzle), bound_(bound), width_(static_cast<std::size_t>(std::max(width, 1))), maxMoves_(maxMoves) {
    std::uint64_t state = 0x51A7E;
    keys_.resize(puzzle.cells() * 256);
    for (auto& key : keys_) key = Mix(state);
    std::uint64_t hash = 0;
    for (std::size_t k = 0; k < start.size(); ++k) hash ^= Key(k, start[k]);
    const int sum = bound.Sum(start);
    layers_.push_back({Node{hash, -1, 0, 0, sum}});
    positions_ = start;
    if (sum == 0) {
        solution_.emplace();
        done_ = true;
    } else if (sum >= DistanceBound::kFar || puzzle.squares().empty()) {
        done_ = true;
    }
}

void BeamSearch::Expand(std::size_t parent) {
    const Node& from = layers_.back()[parent];
    const Color* p = &positions_[parent * puzzle_.cells()];
    for (std::size_t s = 0; s < puzzle_.squares().size(); ++s) {
        if (!MayFollow(puzzle_, from.square, from.run, s)) continue;
        const auto& c = puzzle_.squares()[s].corners;
        std::uint64_t hash = from.hash;
        int sum = from.sum;
        for (unsigned corner = 0; corner < 4; ++corner) {
            const std::size_t source = c[static_cast<unsigned>(board::kMoveTakesFrom[corner])];
            const Color dot = p[source];
            hash ^= Key(c[corner], p[c[corner]]) ^ Key(c[corner], dot);
            sum += bound_.Steps(dot, c[corner]) - bound_.Steps(dot, source);
        }
        const auto run = static_cast<std::uint8_t>(s == from.square && from.run > 0 ? from.run + 1 : 1);
        children_.push_back({hash, static_cast<std::int32_t>(parent), static_cast<std::uint16_t>(s), run, sum});
    }
}

void BeamSearch::NextLayer() {
    std::sort(children_.begin(), children_.end(), Nearer<Node, Node>);
    children_.erase(std::unique(children_.begin(), children_.end(),
                                [](const Node& a, const Node& b) { return a.hash == b.hash; }),
                    children_.end());
    if (children_.size() > width_) children_.resize(width_);
    const std::size_t cells = puzzle_.cells();
    std::vector<Color> next(children_.size() * cells);
    for (std::size_t k = 0; k < children_.size(); ++k) {
        Position p(positions_.begin() + static_cast<std::ptrdiff_t>(children_[k].parent * cells),
                   positions_.begin() + static_cast<std::ptrdiff_t>((children_[k].parent + 1) * cells));
        puzzle_.Turn(p, children_[k].square);
        std::copy(p.begin(), p.end(), next.begin() + static_cast<std::ptrdiff_t>(k * cells));
    }
    positions_.swap(next);
    layers_.push_back(std::move(children_));
    children_.clear();
    expanded_ = 0;
    const std::vector<Node>& layer = layers_.back();
    if (!layer.empty() && layer.front().sum == 0) {
        solution_ = PathTo(0);
        done_ = true;
    } else if (layer.empty() || static_cast<int>(layers_.size()) > maxMoves_) {
        done_ = true;
    }
}

std::vector<std::size_t> BeamSearch::PathTo(std::size_t node) const {
    std::vector<std::size_t> path;
    for (std::size_t d = layers_.size() - 1; d > 0; --d) {
        const Node& n = layers_[d][node];
        path.push_back(n.square);
        node = static_cast<std::size_t>(n.parent);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool BeamSearch::Step(std::size_t& positions) {
    const std::size_t perParent = std::max<std::size_t>(puzzle_.squares().size(), 1);
    while (!done_) {
        const std::size_t parents = layers_.back().size();
        for (; expanded_ < parents; ++expanded_) {
            if (positions < perParent) return false;
            positions -= perParent;
            Expand(expanded_);
        }
        NextLayer();
    }
    return true;
}

}  // namespace qv::solver
