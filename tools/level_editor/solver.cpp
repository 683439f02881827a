#include "tools/level_editor/solver.h"

#include <algorithm>


namespace qv::editor {

namespace {

using Position = PackedBoard::Position;
using Layer = std::vector<Position>;  // sorted, no repeats: the positions first met at one depth

bool Contains(const Layer& layer, Position p) { return std::binary_search(layer.begin(), layer.end(), p); }

// One side of the search: layers[d] holds the positions first met d moves from its end.
struct Side {
    std::vector<Layer> layers;
    bool back = false;  // the solved end's side, which turns squares back
    int depth() const { return static_cast<int>(layers.size()) - 1; }
};

Layer Expand(const Side& side, const PackedBoard& packing) {
    Layer next;
    const Layer& frontier = side.layers.back();
    next.reserve(frontier.size() * packing.squares().size());
    for (Position p : frontier)
        for (std::size_t s = 0; s < packing.squares().size(); ++s) next.push_back(packing.Turn(p, s, side.back));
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
std::optional<Position> Meeting(const Layer& a, const Layer& b) {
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
std::vector<std::size_t> PathTo(const Side& side, Position meet, int depth, const PackedBoard& packing) {
    std::vector<std::size_t> path;
    Position at = meet;
    for (int d = depth; d > 0; --d) {
        const Layer& before = side.layers[static_cast<std::size_t>(d - 1)];
        for (std::size_t s = 0; s < packing.squares().size(); ++s) {
            // The neighbour one step nearer this side's end: undo the side's own kind of turn.
            const Position previous = packing.Turn(at, s, !side.back);
            if (!Contains(before, previous)) continue;
            path.push_back(s);
            at = previous;
            break;
        }
    }
    if (!side.back) std::reverse(path.begin(), path.end());
    return path;
}

SolveResult Unsolved(int atLeast, std::string why) {
    SolveResult result;
    result.atLeast = atLeast;
    result.why = std::move(why);
    return result;
}

}  // namespace

bool Packable(const BoardState& start, std::string& why) {
    const PackedBoard packing(start);
    if (packing.fits()) return true;
    why = "the solver takes boards whose dots fit 64 bits at " + std::to_string(packing.bits()) +
          " bits a dot; this one has " + std::to_string(packing.slots()) + " dots";
    return false;
}

SolveResult FewestMoves(const BoardState& start, const SolveLimits& limits) {
    std::string why;
    if (!Packable(start, why)) return Unsolved(0, why);
    if (start.SquareColors() != start.MovingColors())
        return Unsolved(0, "the moving dots' colours are not the square dots' colours: no arrangement solves it");
    const PackedBoard packing(start);
    return FewestMoves(packing, packing.Pack(start.moving), packing.Pack(start.squares), limits);
}

SolveResult FewestMoves(const PackedBoard& packing, PackedBoard::Position start, PackedBoard::Position goal,
                        const SolveLimits& limits) {
    Side forward{{{start}}, false};
    Side backward{{{goal}}, true};
    if (forward.layers[0] == backward.layers[0]) return {true, {}, 0, ""};

    std::size_t positions = 2;
    while (forward.depth() + backward.depth() < limits.maxMoves) {
        Side& side = forward.layers.back().size() <= backward.layers.back().size() ? forward : backward;
        const Side& other = &side == &forward ? backward : forward;
        const int explored = forward.depth() + backward.depth();
        if (positions + side.layers.back().size() * packing.squares().size() > limits.maxPositions)
            return Unsolved(explored + 1,
                            "the search stopped at " + std::to_string(limits.maxPositions) + " positions");
        side.layers.push_back(Expand(side, packing));
        positions += side.layers.back().size();
        if (side.layers.back().empty()) return Unsolved(0, "no sequence of moves solves this board");
        for (int d = 0; d <= other.depth(); ++d) {
            const auto meet = Meeting(side.layers.back(), other.layers[static_cast<std::size_t>(d)]);
            if (!meet) continue;
            SolveResult result{true, {}, 0, ""};
            for (const Side* s : {&forward, &backward})
                for (std::size_t square : PathTo(*s, *meet, s == &side ? side.depth() : d, packing))
                    result.moves.push_back(packing.squares()[square]);
            return result;
        }
    }
    return Unsolved(limits.maxMoves + 1, "no solution within " + std::to_string(limits.maxMoves) + " moves");
}

}  // namespace qv::editor
