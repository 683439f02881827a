// The board's view of one dot of its level, and the grids of cells that point into that table.
//
// The parts of a dot that the board writes (its object, its Dot, its MoveDot, its fade) are found
// once, when the level is scanned, and kept together, so that turning a square costs a few stores
// and no lookups: the seed search turns squares hundreds of millions of times.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

namespace qv {

class Dot;
class MoveDot;
class DotTransparency;

struct BoardDot {
    Ref<Object> life;  // reads null once the dot's object is destroyed
    Object* object = nullptr;
    Dot* dot = nullptr;
    MoveDot* mover = nullptr;  // moving dots only
    DotTransparency* fade = nullptr;

    bool alive() const { return life.get() != nullptr; }
};

// Width x Height cells, [i][j] with column i and row j; each cell holds the index of a dot in the
// board's table or kNoDot. Cells outside the grid read as empty, so a board whose size was changed
// after its grids were built never reads past them.
class DotGrid {
public:
    static constexpr std::int32_t kNoDot = -1;

    DotGrid() = default;
    DotGrid(int width, int height)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_), kNoDot) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return cells_.empty(); }
    bool contains(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < height_; }

    std::int32_t at(int i, int j) const { return contains(i, j) ? cells_[index(i, j)] : kNoDot; }
    bool occupied(int i, int j) const { return at(i, j) != kNoDot; }
    void set(int i, int j, std::int32_t dot) {
        if (contains(i, j)) cells_[index(i, j)] = dot;
    }
    // Visits every cell column by column (i from 0) and within a column row by row (j from 0).
    template <class F>
    void ForEachCell(F&& visit) const {
        for (int i = 0; i < width_; ++i)
            for (int j = 0; j < height_; ++j) visit(i, j);
    }
    // Direct access for the rotation, whose four cells have been checked to lie inside.
    std::int32_t& cell(int i, int j) { return cells_[index(i, j)]; }

private:
    size_t index(int i, int j) const {
        return static_cast<size_t>(i) * static_cast<size_t>(height_) + static_cast<size_t>(j);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::int32_t> cells_;
};

}  // namespace qv
