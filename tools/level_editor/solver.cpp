#include "tools/level_editor/solver.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace qv::editor {

namespace {

using Position = std::uint64_t;
using Layer = std::vector<Position>;  // sorted, no repeats: the positions first met at one depth

constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// Each occupied cell a slot of `bits` bits holding its moving dot's colour code.
class Packing {
public:
    explicit Packing(const BoardState& board) : board_(board) {
        for (const auto& layer : {board.squares, board.moving})
            for (const auto& color : layer)
                if (color) codes_.emplace(*color, 0);
        int next = 0;
        for (auto& [color, code] : codes_) code = next++;
        bits_ = codes_.size() <= 2 ? 1 : codes_.size() <= 4 ? 2 : 3;
        slots_.assign(board.squares.size(), kNoSlot);
        for (int i = 0; i < board.width; ++i)
            for (int j = 0; j < board.height; ++j)
                if (board.occupied({i, j})) slots_[board.index({i, j})] = used_++;
        for (Cell c : board.TurnableSquares()) AddSquare(c);
    }

    bool fits() const { return used_ * static_cast<std::size_t>(bits_) <= 64; }
    std::size_t slots() const { return used_; }
    int bits() const { return bits_; }
    const std::vector<Cell>& squares() const { return cells_; }

    Position Pack(const std::vector<std::optional<DotColor>>& layer) const {
        Position p = 0;
        for (std::size_t k = 0; k < layer.size(); ++k)
            if (slots_[k] != kNoSlot) p |= static_cast<Position>(codes_.at(*layer[k])) << Shift(slots_[k]);
        return p;
    }

    // The square turned clockwise (a player's move), or back.
    Position Turn(Position p, std::size_t square, bool back) const {
        const Square& s = squares_[square];
        const Position ll = Get(p, s.ll), lr = Get(p, s.lr), ur = Get(p, s.ur), ul = Get(p, s.ul);
        p &= s.keep;
        if (back) return p | ul << Shift(s.ll) | ur << Shift(s.ul) | lr << Shift(s.ur) | ll << Shift(s.lr);
        return p | lr << Shift(s.ll) | ur << Shift(s.lr) | ul << Shift(s.ur) | ll << Shift(s.ul);
    }

private:
    struct Square {
        std::size_t ll, lr, ur, ul;
        Position keep;  // every bit but the four slots'
    };

    unsigned Shift(std::size_t slot) const { return static_cast<unsigned>(slot) * static_cast<unsigned>(bits_); }
    Position Get(Position p, std::size_t slot) const { return (p >> Shift(slot)) & Mask(); }
    Position Mask() const { return (Position{1} << bits_) - 1; }

    void AddSquare(Cell c) {
        Square s{slots_[board_.index(c)], slots_[board_.index({c.i + 1, c.j})],
                 slots_[board_.index({c.i + 1, c.j + 1})], slots_[board_.index({c.i, c.j + 1})], 0};
        if (!fits()) return;
        Position clear = 0;
        for (std::size_t slot : {s.ll, s.lr, s.ur, s.ul}) clear |= Mask() << Shift(slot);
        s.keep = ~clear;
        squares_.push_back(s);
        cells_.push_back(c);
    }

    const BoardState& board_;
    std::map<DotColor, int> codes_;
    int bits_ = 1;
    std::vector<std::size_t> slots_;
    std::size_t used_ = 0;
    std::vector<Square> squares_;
    std::vector<Cell> cells_;
};

bool Contains(const Layer& layer, Position p) { return std::binary_search(layer.begin(), layer.end(), p); }

// One side of the search: layers[d] holds the positions first met d moves from its end.
struct Side {
    std::vector<Layer> layers;
    bool back = false;  // the solved end's side, which turns squares back
    int depth() const { return static_cast<int>(layers.size()) - 1; }
};

Layer Expand(const Side& side, const Packing& packing) {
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
std::vector<std::size_t> PathTo(const Side& side, Position meet, int depth, const Packing& packing) {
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
    const Packing packing(start);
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
    const Packing packing(start);
    BoardState goal = start;
    goal.moving = goal.squares;
    Side forward{{{packing.Pack(start.moving)}}, false};
    Side backward{{{packing.Pack(goal.moving)}}, true};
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
