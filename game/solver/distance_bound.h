// A lower bound on the moves left, from how far each dot is from the nearest cell that asks for its
// colour. A dot moves one cell a turn, and only the way its corner of the square hands it on (along
// the top row a dot can step right but not left), so the distance is counted along those steps. A
// turn moves four dots one step each: no move brings the sum of the distances down by more than
// four, and a quarter of the sum, rounded up, never overestimates.
#pragma once

#include <cstdint>
#include <vector>

#include "game/solver/puzzle.h"

namespace qv::solver {

class DistanceBound {
public:
    explicit DistanceBound(const Puzzle& puzzle);

    // The steps a dot of colour `color` on `cell` needs to reach a cell of its colour; kFar when it
    // never can.
    int Steps(Color color, std::size_t cell) const;
    // The sum over the position's dots; at least kFar when some dot can never reach its colour.
    int Sum(const Position& p) const;
    // How Sum changes when square `square` turns in `p` (not turned yet).
    int TurnChange(const Position& p, std::size_t square) const;
    static constexpr int Moves(int sum) { return (sum + 3) / 4; }

    static constexpr int kFar = 1 << 20;

private:
    const Puzzle& puzzle_;
    int colors_ = 0;
    std::vector<std::uint16_t> steps_;  // [color * cells + cell]
};

}  // namespace qv::solver
