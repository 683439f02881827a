/*
 * Searches for a short way to the solved board layer by layer, keeping a limited number of
 * positions per move count. Each parent's turns are first scored as light nodes, without building
 * their boards; the layer step then sorts and trims them, builds the survivors' boards and goals,
 * and looks for a solution. Precomputed perimeter positions and a small window search can complete
 * a way before the layers do. Nodes of all layers are kept so that a way can be traced back
 * through parents, while boards and goals exist for the latest layer alone.
 */
#include "game/solver/beam_search.h"

#include <algorithm>
#include <array>

#include "game/board/model/square.h"
#include "game/solver/move_rules.h"
#include "game/solver/window_finish.h"

namespace qv::solver {

namespace {

// splitmix64: fixed keys, so that every build ranks ties alike and gives the same hints.
std::uint64_t Mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A total order, so that every standard library keeps the same nodes.
bool Nearer(const auto& a, const auto& b) {
    // Sum leads, so trimming keeps the nearest nodes; hash comes next, so that repeats with equal
    // sums end up side by side for removal.
    if (a.sum != b.sum) return a.sum < b.sum;
    if (a.hash != b.hash) return a.hash < b.hash;
    return a.parent != b.parent ? a.parent < b.parent : a.square < b.square;
}

}  // namespace

BeamSearch::BeamSearch(const Puzzle& puzzle, const DistanceTable& table, const Position& start, int width,
                       int maxMoves, std::size_t finishPositions, const Perimeter* perimeter)
    : puzzle_(puzzle),
      table_(table),
      width_(static_cast<std::size_t>(std::max(width, 1))),
      maxMoves_(maxMoves),
      finishPositions_(finishPositions),
      perimeter_(kPerimeterBuilt && perimeter && perimeter->depth() > 0 ? perimeter : nullptr) {
    std::uint64_t state = 0x51A7E;
    keys_.resize(puzzle.cells() * 256);
    for (auto& key : keys_) key = Mix(state);
    // The hash is the XOR of one key per cell and colour, so a turn can update it from the four
    // changed cells alone.
    std::uint64_t hash = 0;
    for (std::size_t k = 0; k < start.size(); ++k) hash ^= Key(k, start[k]);
    positions_ = start;
    // Already solved gives an empty way, which differs from no solution. The early returns leave
    // layers_ empty, and done_ keeps Step from touching it.
    if (puzzle.Solved(start)) {
        solution_.emplace();
        done_ = true;
        return;
    }
    if (!table.fits() || puzzle.squares().empty()) {
        done_ = true;
        return;
    }
    goals_ = AssignGoals(puzzle, table, start);
    const int sum = GoalSteps(table, goals_);
    // The root has no parent, and its run of 0 marks that its square 0 is not a turn that was
    // made.
    layers_.push_back({Node{hash, -1, 0, 0, sum}});
    if (sum >= DistanceTable::kFar) done_ = true;  // a dot can never reach its colour
}

void BeamSearch::Expand(std::size_t parent) {
    const Node& from = layers_.back()[parent];
    const Color* p = &positions_[parent * puzzle_.cells()];
    const std::uint16_t* goal = &goals_[parent * puzzle_.cells()];
    for (std::size_t s = 0; s < puzzle_.squares().size(); ++s) {
        if (!MayFollow(puzzle_, from.square, from.run, s)) continue;
        const auto& c = puzzle_.squares()[s].corners;
        std::uint64_t hash = from.hash;
        int sum = from.sum;
        for (unsigned corner = 0; corner < 4; ++corner) {
            const std::size_t source = c[static_cast<unsigned>(board::kMoveTakesFrom[corner])];
            const Color dot = p[source];
            // XOR takes the corner's old colour out and puts the arriving one in; if they are
            // equal the two cancel.
            hash ^= Key(c[corner], p[c[corner]]) ^ Key(c[corner], dot);
            // The goal travels with its dot, so only the distance changes: a dot 3 steps from its
            // goal that lands 2 steps away adds -1.
            sum += table_.Steps(c[corner], goal[source]) - table_.Steps(source, goal[source]);
        }
        // Counts turns of the same square in a row; the test on run keeps a first turn of square 0
        // from counting as a repeat of the root.
        const auto run = static_cast<std::uint8_t>(s == from.square && from.run > 0 ? from.run + 1 : 1);
        children_.push_back({hash, static_cast<std::int32_t>(parent), static_cast<std::uint16_t>(s), run, sum});
    }
}

void BeamSearch::NextLayer() {
    // Only the nearest few are kept: twice the width leaves room for repeats.
    const auto nearer = [](const Node& a, const Node& b) { return Nearer(a, b); };
    // With a width of 100, 500 children are first cut to 200, so up to 100 repeats can go before
    // the layer falls short; nth_element avoids sorting them all.
    if (children_.size() > 2 * width_) {
        std::nth_element(children_.begin(), children_.begin() + 2 * width_, children_.end(), nearer);
        children_.resize(2 * width_);
    }
    std::sort(children_.begin(), children_.end(), nearer);
    // Of neighbours with one hash the first stays, which is the one with the lowest parent, then
    // the lowest square.
    children_.erase(std::unique(children_.begin(), children_.end(),
                                [](const Node& a, const Node& b) { return a.hash == b.hash; }),
                    children_.end());
    if (children_.size() > width_) children_.resize(width_);
    const std::size_t cells = puzzle_.cells();
    std::vector<Color> next(children_.size() * cells);
    std::vector<std::uint16_t> nextGoals(children_.size() * cells);
    std::optional<std::size_t> solved;
    Position nearest;  // the layer's first position, the nearest to solved
    // Boards are built only for the children that were kept, each from its parent's slice of the
    // previous layer.
    for (std::size_t k = 0; k < children_.size(); ++k) {
        Node& child = children_[k];
        const auto from = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(child.parent) * cells);
        Position p(positions_.begin() + from, positions_.begin() + from + static_cast<std::ptrdiff_t>(cells));
        Goals goals(goals_.begin() + from, goals_.begin() + from + static_cast<std::ptrdiff_t>(cells));
        const auto& c = puzzle_.squares()[child.square].corners;
        puzzle_.Turn(p, child.square);
        // Goals must take the same turn as the dots, or each would be left behind for whichever
        // dot arrives on its cell.
        board::TurnCorners(std::array{&goals[c[0]], &goals[c[1]], &goals[c[2]], &goals[c[3]]}, false);
        // Swapping goals can lower the sum after the sort, so the layer is no longer strictly in
        // order of sum.
        child.sum += ImproveGoals(table_, p, goals, c);
        if (!solved && puzzle_.Solved(p)) solved = k;
        if (k == 0) nearest = p;
        std::copy(p.begin(), p.end(), next.begin() + static_cast<std::ptrdiff_t>(k * cells));
        std::copy(goals.begin(), goals.end(), nextGoals.begin() + static_cast<std::ptrdiff_t>(k * cells));
    }
    positions_.swap(next);
    goals_.swap(nextGoals);
    // Pushed before any way is traced, because PathTo and the perimeter check take the last layer
    // as the current depth.
    layers_.push_back(std::move(children_));
    children_.clear();
    expanded_ = 0;
    if (perimeter_) MeetPerimeter(positions_);
    if (solved && !solution_) solution_ = PathTo(*solved);
    if (solution_ && solution_->size() <= layers_.size() - 1) {
        done_ = true;  // no later layer can come sooner
    } else if (solved) {
        // The solution held is longer than this layer's depth, or the branch above would have
        // ended the search.
        solution_ = PathTo(*solved);  // shorter than any found before
        done_ = true;
    } else if (layers_.back().empty() || static_cast<int>(layers_.size()) > maxMoves_ || Stalled()) {
        done_ = true;
    } else {
        // The layer is not empty here, so node 0 exists and is the one this board belongs to.
        finishFrom_ = std::move(nearest);  // tried at the start of the next step: a part of its own
    }
}

void BeamSearch::MeetPerimeter(const std::vector<Color>& layer) {
    const std::size_t cells = puzzle_.cells();
    const std::size_t depth = layers_.size() - 1;
    std::optional<std::size_t> best;
    int bestLeft = 0;
    Perimeter::Packed bestPacked = 0;
    for (std::size_t k = 0; k < layers_.back().size(); ++k) {
        const Position p(layer.begin() + static_cast<std::ptrdiff_t>(k * cells),
                         layer.begin() + static_cast<std::ptrdiff_t>((k + 1) * cells));
        const Perimeter::Packed packed = perimeter_->packing().Pack(p);
        const auto left = perimeter_->Find(packed);
        // Only a strictly smaller remainder replaces the best, so the first of equals wins.
        if (!left || (best && *left >= bestLeft)) continue;
        best = k;
        bestLeft = *left;
        bestPacked = packed;
    }
    // The total is the depth plus the moves left: at depth 12 with 5 left, a known way of 17 moves
    // stands and one of 18 is replaced.
    if (!best || (solution_ && solution_->size() <= depth + static_cast<std::size_t>(bestLeft))) return;
    solution_ = PathTo(*best);
    for (std::size_t s : perimeter_->WayToSolved(bestPacked)) solution_->push_back(s);
}

// Layers in a row that bring the nearest position no nearer, before the search gives up: a beam
// this stuck goes round the same few positions (a wider one may not).
constexpr int kStallLayers = 40;

bool BeamSearch::Stalled() {
    int nearest = nearestSum_;
    // Every node is checked, since goal swaps may have put the least sum anywhere in the layer.
    for (const Node& n : layers_.back()) nearest = std::min(nearest, n.sum);
    if (nearest < nearestSum_) {
        nearestSum_ = nearest;
        stalledLayers_ = 0;
        return false;
    }
    // The 41st layer in a row without a new least sum ends the search; any gain starts the count
    // again.
    return ++stalledLayers_ > kStallLayers;
}

// Only a few dots off their colour can be near enough together for a window.
constexpr std::size_t kFinishUnmatched = 8;

// `node` must be the index of `p` in the last layer, as the way to it is traced from there. Zero
// finishPositions_ turns these tries off.
bool BeamSearch::TryToFinish(const Position& p, std::size_t node) {
    if (finishPositions_ == 0) return false;
    std::size_t unmatched = 0;
    for (std::size_t k = 0; k < p.size(); ++k) unmatched += p[k] != puzzle_.targets()[k] ? 1 : 0;
    if (unmatched > kFinishUnmatched) return false;
    const auto finish = FinishInWindow(puzzle_, p, finishPositions_);
    if (!finish || (solution_ && solution_->size() <= layers_.size() - 1 + finish->size())) return false;
    solution_ = PathTo(node);
    solution_->insert(solution_->end(), finish->begin(), finish->end());
    return true;
}

// Walks from the last layer to the first by parent index, collecting squares backwards; layer 0
// holds no move, so the root's way is empty.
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

// `positions` is a shared allowance that is lowered as work is done. Expanding a parent costs one
// per square, so a call must offer at least that many for expansion to advance.
bool BeamSearch::Step(std::size_t& positions) {
    const std::size_t perParent = std::max<std::size_t>(puzzle_.squares().size(), 1);
    const std::size_t given = positions;
    while (!done_) {
        if (finishFrom_) {
            // A try to finish is not cut short: it waits for a step of its own unless this one has
            // room for it.
            if (positions < finishPositions_ && positions != given) return false;
            // Taking no more than what is left keeps the unsigned count from wrapping round.
            positions -= std::min(positions, finishPositions_);
            TryToFinish(*finishFrom_, 0);
            finishFrom_.reset();
            // A finish found stands until the layers themselves could not beat it.
            if (solution_ && solution_->size() <= layers_.size()) {
                // The next layer would be at depth layers_.size(): with 6 layers held it gives
                // ways of 6 moves, so a solution of 6 cannot be beaten.
                done_ = true;
                break;
            }
        }
        const std::size_t parents = layers_.back().size();
        for (; expanded_ < parents; ++expanded_) {
            // expanded_ and children_ keep their state, so the next call goes on with the same
            // parent.
            if (positions < perParent) return false;
            positions -= perParent;
            Expand(expanded_);
        }
        NextLayer();
    }
    return true;
}

}  // namespace qv::solver
