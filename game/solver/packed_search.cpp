/*
 * Packs positions into 64-bit words and finds a fewest-moves solution by searching from the start
 * and the goal at once. Each side keeps sorted layers, one for each depth; the main loop grows the
 * side whose last layer is smaller, then compares the new layer with the other side's layers. At a
 * shared position the way is read back out of the layers, so no parent links are stored. The
 * packing must fit before anything is turned, and the layers must stay sorted, since merging,
 * subtracting and lookup rely on it.
 */
#include "game/solver/packed_search.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "game/board/model/square.h"

namespace qv::solver {

PackedPuzzle::PackedPuzzle(const Puzzle& puzzle) : puzzle_(puzzle) {
    int colors = 0;
    // Colours are counted as the highest code plus one, so a gap in the codes still takes room:
    // codes 0 and 4 alone need 3 bits.
    for (Color t : puzzle.targets())
        if (t != kHole) colors = std::max(colors, t + 1);
    while ((1 << bits_) < colors) ++bits_;
    slots_.assign(puzzle.cells(), kNoSlot);
    for (std::size_t k = 0; k < puzzle.cells(); ++k)
        if (puzzle.targets()[k] != kHole) slots_[k] = used_++;
    // With five colours, 21 dots take 63 bits and fit, while 22 would take 66 and do not. When
    // they do not fit, `squares_` stays empty, so Turn has nothing to index.
    fits_ = bits_ <= 3 && used_ * static_cast<std::size_t>(bits_) <= 64;
    if (!fits_) return;
    for (const Square& square : puzzle.squares()) {
        Slots s{};
        Packed clear = 0;
        for (unsigned corner = 0; corner < 4; ++corner) {
            s.corners[corner] = slots_[square.corners[corner]];
            clear |= Mask() << Shift(s.corners[corner]);
        }
        s.keep = ~clear;
        squares_.push_back(s);
    }
}

// Codes must be below 2^bits, as the targets' are: a larger one would spill into the next slot.
PackedPuzzle::Packed PackedPuzzle::Pack(const Position& p) const {
    Packed packed = 0;
    for (std::size_t k = 0; k < p.size(); ++k)
        if (slots_[k] != kNoSlot) packed |= static_cast<Packed>(p[k]) << Shift(slots_[k]);
    return packed;
}

Position PackedPuzzle::Unpack(Packed p) const {
    Position position(slots_.size(), kHole);
    for (std::size_t k = 0; k < slots_.size(); ++k)
        if (slots_[k] != kNoSlot) position[k] = static_cast<Color>(Get(p, slots_[k]));
    return position;
}

PackedPuzzle::Packed PackedPuzzle::Turn(Packed p, std::size_t square, bool back) const {
    const Slots& s = squares_[square];
    // All four codes are read before their slots are cleared, because each corner is then filled
    // from the corner `from` names.
    const Packed old[4] = {Get(p, s.corners[0]), Get(p, s.corners[1]), Get(p, s.corners[2]), Get(p, s.corners[3])};
    const board::Permutation& from = board::TakesFrom(back);
    p &= s.keep;
    for (unsigned corner = 0; corner < 4; ++corner) p |= old[from[corner]] << Shift(s.corners[corner]);
    return p;
}

namespace {

using Packed = PackedPuzzle::Packed;
using Layer = std::vector<Packed>;  // sorted, no repeats: the positions first met at one depth

bool Contains(const Layer& layer, Packed p) { return std::binary_search(layer.begin(), layer.end(), p); }

// One side of the search: layers[d] holds the positions first met d moves from its end.
struct Side {
    std::vector<Layer> layers;
    bool back = false;  // the solved end's side, which turns squares back
    int depth() const { return static_cast<int>(layers.size()) - 1; }
};

std::size_t SquareCount(const PackedPuzzle& packing) { return packing.puzzle().squares().size(); }

// Makes every one-turn neighbour of the last layer and drops those met before. All earlier layers
// are subtracted, not just the last two, because a side turns one way only: a square's fourth turn
// in a row brings back the position three layers before the frontier.
Layer Expand(const Side& side, const PackedPuzzle& packing) {
    Layer next;
    const Layer& frontier = side.layers.back();
    next.reserve(frontier.size() * SquareCount(packing));
    for (Packed p : frontier)
        for (std::size_t s = 0; s < SquareCount(packing); ++s) next.push_back(packing.Turn(p, s, side.back));
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    for (const Layer& old : side.layers) {
        Layer fresh;
        fresh.reserve(next.size());
        std::set_difference(next.begin(), next.end(), old.begin(), old.end(), std::back_inserter(fresh));
        next.swap(fresh);
    }
    return next;
}

// The first position of `a` that is also in `b`, if any.
std::optional<Packed> Meeting(const Layer& a, const Layer& b) {
    // Both layers are sorted, so stepping past the smaller value skips no match and one pass is
    // enough.
    auto i = a.begin(), j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i == *j) return *i;
        if (*i < *j)
            ++i;
        else
            ++j;
    }
    return std::nullopt;
}

// The moves from `side`'s end to `meet`, which it first met at `depth`, in the player's order.
std::vector<std::size_t> PathTo(const Side& side, Packed meet, int depth, const PackedPuzzle& packing) {
    std::vector<std::size_t> path;
    Packed at = meet;
    // Each position of layer d came from a turn of one in layer d - 1, so every round finds a step
    // and the path has exactly `depth` moves. Any such neighbour will do, as all lie on a shortest
    // way.
    for (int d = depth; d > 0; --d) {
        const Layer& before = side.layers[static_cast<std::size_t>(d - 1)];
        for (std::size_t s = 0; s < SquareCount(packing); ++s) {
            // The neighbour one step nearer this side's end: undo the side's own kind of turn.
            const Packed previous = packing.Turn(at, s, !side.back);
            if (!Contains(before, previous)) continue;
            path.push_back(s);
            at = previous;
            break;
        }
    }
    // The start's side was walked from the meeting back to the start, last move first. The goal's
    // side was walked towards the goal, which is already the player's order.
    if (!side.back) std::reverse(path.begin(), path.end());
    return path;
}

PackedResult Unsolved(int atLeast, std::string why) {
    PackedResult result;
    result.atLeast = atLeast;
    result.why = std::move(why);
    return result;
}

}  // namespace

PackedResult PackedFewestMoves(const PackedPuzzle& packing, Packed start, Packed goal, const PackedLimits& limits) {
    Side forward{{{start}}, false};
    Side backward{{{goal}}, true};
    if (start == goal) return {true, {}, 0, ""};

    std::size_t positions = 2;
    while (forward.depth() + backward.depth() < limits.maxMoves) {
        Side& side = forward.layers.back().size() <= backward.layers.back().size() ? forward : backward;
        const Side& other = &side == &forward ? backward : forward;
        const int explored = forward.depth() + backward.depth();
        // The next layer's size is bounded before it is built, repeats included, so the limit
        // holds for the expansion too. All lengths up to `explored` have been ruled out by now,
        // hence the bound of one more.
        if (positions + side.layers.back().size() * SquareCount(packing) > limits.maxPositions)
            return Unsolved(explored + 1, "the search stopped at " + std::to_string(limits.maxPositions) + " positions");
        side.layers.push_back(Expand(side, packing));
        positions += side.layers.back().size();
        // An empty layer means this side has met all it can reach without touching the other, so
        // no length would help; `atLeast` stays 0 and `why` carries the answer.
        if (side.layers.back().empty()) return Unsolved(0, "no sequence of moves solves this board");
        // Depths rise by one in total each round and every earlier round found no meeting, so the
        // first meeting gives a shortest solution.
        for (int d = 0; d <= other.depth(); ++d) {
            const auto meet = Meeting(side.layers.back(), other.layers[static_cast<std::size_t>(d)]);
            if (!meet) continue;
            PackedResult result{true, {}, 0, ""};
            // The forward half goes first, then the backward half. The side just grown met the
            // position at its newest depth, the other at `d`.
            for (const Side* s : {&forward, &backward})
                for (std::size_t square : PathTo(*s, *meet, s == &side ? side.depth() : d, packing))
                    result.moves.push_back(square);
            return result;
        }
    }
    return Unsolved(limits.maxMoves + 1, "no solution within " + std::to_string(limits.maxMoves) + " moves");
}

}  // namespace qv::solver
