/*
 * Lists the board's turnable squares once, when the puzzle is built, and from then on names a
 * square by its index in that list. Turning, overlap and lookup share those indices, so an index
 * means nothing to another puzzle. Turns change the caller's position in place; the puzzle itself
 * stays as built.
 */
#include "game/solver/puzzle.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/board/model/square.h"

namespace qv::solver {

Puzzle::Puzzle(int width, int height, std::vector<Color> targets)
    : width_(width), height_(height), targets_(std::move(targets)) {
    // Reads the member, since the parameter has been moved from by now. The range tests come first
    // so that a cell off the board is never used as an index.
    const auto occupied = [this](board::Cell c) {
        return c.i >= 0 && c.j >= 0 && c.i < width_ && c.j < height_ &&
               targets_[static_cast<std::size_t>(c.i * height_ + c.j)] != kHole;
    };
    for (int i = 0; i + 1 < width_; ++i)
        for (int j = 0; j + 1 < height_; ++j) {
            if (!board::SquareCanTurn(width_, height_, {i, j}, occupied)) continue;
            Square s{{i, j}, {}};
            for (int corner = 0; corner < 4; ++corner) {
                const board::Cell c = board::CornerOf({i, j}, corner);
                s.corners[static_cast<std::size_t>(corner)] = static_cast<std::uint16_t>(c.i * height_ + c.j);
            }
            squares_.push_back(s);
        }
}

bool Puzzle::Overlap(std::size_t a, std::size_t b) const {
    const board::Cell p = squares_[a].cell, q = squares_[b].cell;
    // Squares are two cells wide and high: (2, 3) and (3, 4) share cell (3, 4), while (2, 3) and
    // (4, 3) share none. A square overlaps itself.
    return std::abs(p.i - q.i) <= 1 && std::abs(p.j - q.j) <= 1;
}

std::size_t Puzzle::SquareAt(board::Cell cell) const {
    for (std::size_t s = 0; s < squares_.size(); ++s)
        if (squares_[s].cell == cell) return s;
    return squares_.size();
}

void Puzzle::Turn(Position& p, std::size_t square, bool undo) const {
    const auto& c = squares_[square].corners;
    board::TurnCorners(std::array{&p[c[0]], &p[c[1]], &p[c[2]], &p[c[3]]}, undo);
}

bool Puzzle::SameDots(const Position& p) const {
    if (p.size() != targets_.size()) return false;
    // Holes must agree cell by cell: equal counts alone would let a hole sit elsewhere.
    for (std::size_t k = 0; k < p.size(); ++k)
        if ((p[k] == kHole) != (targets_[k] == kHole)) return false;
    // As many dots of each colour as square dots of it: counted, not sorted.
    std::array<int, 256> surplus{};
    for (std::size_t k = 0; k < p.size(); ++k) {
        ++surplus[p[k]];
        --surplus[targets_[k]];
    }
    return std::all_of(surplus.begin(), surplus.end(), [](int n) { return n == 0; });
}

}  // namespace qv::solver
