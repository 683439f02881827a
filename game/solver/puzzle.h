// The solver's view of a board: the colour every cell asks for, as small codes, and the squares
// that can turn, each as its four cells in the board model's corner order. A position is the code
// of the moving dot on every cell, cell (i, j) at i * height + j as the board visits them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/board/model/cell.h"

namespace qv::solver {

using Color = std::uint8_t;
inline constexpr Color kHole = 0xFF;
using Position = std::vector<Color>;

struct Square {
    board::Cell cell;                   // its lower-left cell, as the board names squares
    std::array<std::uint16_t, 4> corners;  // cell indices, in corner order
};

class Puzzle {
public:
    // `targets` holds the square dot's code of every cell, kHole for a hole.
    Puzzle(int width, int height, std::vector<Color> targets);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t cells() const { return targets_.size(); }
    const std::vector<Color>& targets() const { return targets_; }
    // The squares that can turn, in the board's order (column by column).
    const std::vector<Square>& squares() const { return squares_; }
    // Whether two squares share a cell: turns of squares that share none can be swapped.
    bool Overlap(std::size_t a, std::size_t b) const;
    // The square with this lower-left cell, or squares().size() when it cannot turn.
    std::size_t SquareAt(board::Cell cell) const;

    // A player's move, or its undo.
    void Turn(Position& p, std::size_t square, bool undo = false) const;
    bool Solved(const Position& p) const { return p == targets_; }
    // Whether the position's moving dots are the targets' colours, as many of each, holes alike.
    bool SameDots(const Position& p) const;

private:
    int width_, height_;
    std::vector<Color> targets_;
    std::vector<Square> squares_;
};

}  // namespace qv::solver
