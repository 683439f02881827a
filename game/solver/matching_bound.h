// A lower bound on the moves left, tighter than each dot's distance to its nearest cell of its
// colour: the dots of a colour are matched one to one with the cells that ask for it, at the least
// cost in steps in all (a dot already on its colour keeps its cell: by the triangle inequality no
// other match costs less), and a turn moves four dots a step each, so a quarter of the sum, rounded
// up, never overestimates. Kept colour by colour, so that a turn recomputes only the colours it moved.
// A colour's cost depends only on which cells hold its dots, and a depth-first search meets the
// same few arrangements of a colour again and again: on a board of up to 64 cells each thread keeps
// the latest costs by that set of cells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/solver/distance_bound.h"
#include "game/solver/distance_table.h"
#include "game/solver/puzzle.h"

namespace qv::solver {

class MatchingBound {
public:
    static constexpr int kMaxColors = 8;
    static constexpr int kFar = 1 << 20;
    using Costs = std::array<std::int32_t, kMaxColors>;  // the least steps, by colour

    MatchingBound(const Puzzle& puzzle, const DistanceTable& table);

    // Whether the board has few enough colours for it. On a board too large for the table of
    // steps, each dot counts its steps to the nearest cell of its colour instead.
    bool fits() const { return colors_ <= kMaxColors; }
    Costs Of(const Position& p) const;
    // After square `square` turned in `p`: the costs of the colours it moved, again.
    void Turned(const Position& p, std::size_t square, Costs& costs) const;
    // The steps in all, kFar when a dot can never reach its colour.
    static int Sum(const Costs& costs);
    static constexpr int Moves(int sum) { return (sum + 3) / 4; }
    // Each dot's steps to its nearest cell alone: a weaker bound, but a turn changes it in four steps.
    const DistanceBound& nearest() const { return nearest_; }

private:
    int ColorCost(const Position& p, Color color) const;
    int Matched(Color color, const std::vector<std::uint16_t>& dots, const std::vector<std::uint16_t>& cells) const;

    const Puzzle& puzzle_;
    const DistanceTable& table_;
    DistanceBound nearest_;
    int colors_ = 0;
    // Tells this bound's costs apart from another's in a thread's kept costs.
    std::uint64_t id_;
};

}  // namespace qv::solver
