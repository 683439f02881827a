// The solver's form of a board: the moving dots' colours packed into 64 bits, a slot of 1 to 3 bits
// for each occupied cell, so that a position is one number and a turn a few shifts. The turn is the
// board model's, corner for corner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tools/level_editor/board_state.h"

namespace qv::editor {

class PackedBoard {
public:
    using Position = std::uint64_t;
    using Layer = std::vector<std::optional<DotColor>>;

    explicit PackedBoard(const BoardState& board);

    // Whether every occupied cell's slot fits the 64 bits; if not, no square is packed.
    bool fits() const { return used_ * static_cast<std::size_t>(bits_) <= 64; }
    std::size_t slots() const { return used_; }
    int bits() const { return bits_; }
    // The squares that can turn, in the order Turn numbers them.
    const std::vector<Cell>& squares() const { return cells_; }

    Position Pack(const Layer& layer) const;
    // The moving layer a position stands for, holes as the board has them.
    Layer Unpack(Position p) const;
    // The square turned as a player's move turns it, or back.
    Position Turn(Position p, std::size_t square, bool back) const;

private:
    struct Square {
        std::size_t corners[4];  // the slots of its cells, in the model's corner order
        Position keep;           // every bit but the four slots'
    };

    unsigned Shift(std::size_t slot) const { return static_cast<unsigned>(slot) * static_cast<unsigned>(bits_); }
    Position Get(Position p, std::size_t slot) const { return (p >> Shift(slot)) & Mask(); }
    Position Mask() const { return (Position{1} << bits_) - 1; }
    void AddSquare(const BoardState& board, Cell c);

    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    std::map<DotColor, int> codes_;
    std::vector<DotColor> colors_;  // by code
    int bits_ = 1;
    std::vector<std::size_t> slots_;  // by cell index; kNoSlot for a hole
    std::size_t used_ = 0;
    std::vector<Square> squares_;
    std::vector<Cell> cells_;
};

}  // namespace qv::editor
