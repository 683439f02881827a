// The fewest single steps a dot needs from one cell to another, following the way turns hand dots
// on (a dot on the top row can step right but not left). For the beam search's sense of how far a
// position is from solved; boards of up to kMaxCells cells.
#pragma once

#include <cstdint>
#include <vector>

#include "game/solver/puzzle.h"

namespace qv::solver {

class DistanceTable {
public:
    static constexpr std::size_t kMaxCells = 1024;
    static constexpr std::uint16_t kFar = 0xFFFF;

    explicit DistanceTable(const Puzzle& puzzle);

    bool fits() const { return !steps_.empty() || cells_ == 0; }
    int Steps(std::size_t from, std::size_t to) const { return steps_[from * cells_ + to]; }

private:
    std::size_t cells_;
    std::vector<std::uint16_t> steps_;
};

}  // namespace qv::solver
