// An editor board in the solver's terms: each colour a small code, the square dots the cells'
// targets, a moving layer a position.
#pragma once

#include <vector>

#include "game/solver/puzzle.h"
#include "tools/level_editor/board_state.h"

namespace qv::editor {

class BoardPuzzle {
public:
    using Layer = std::vector<std::optional<DotColor>>;

    explicit BoardPuzzle(const BoardState& board);

    const solver::Puzzle& puzzle() const { return puzzle_; }
    solver::Position Encode(const Layer& layer) const;
    Layer Decode(const solver::Position& p) const;

private:
    std::vector<DotColor> colors_;  // by code: the square dots' colours first, then any other moving one
    std::vector<bool> occupied_;    // by cell: dots in both layers
    solver::Puzzle puzzle_;
};

}  // namespace qv::editor
