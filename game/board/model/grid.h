// Width x Height cells, [i][j] with column i and row j, each holding something or a hole. Cells
// outside the grid read as holes, so a board whose size changed after its grid was built never
// reads past it.
#pragma once

#include <cstddef>
#include <vector>

#include "game/board/model/cell.h"
#include "game/board/model/square.h"

namespace qv::board {

template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T hole = T{})
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          hole_(hole),
          cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), hole) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return cells_.empty(); }
    const T& hole() const { return hole_; }
    bool contains(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < height_; }
    bool contains(Cell c) const { return contains(c.i, c.j); }

    T at(int i, int j) const { return contains(i, j) ? cells_[index(i, j)] : hole_; }
    T at(Cell c) const { return at(c.i, c.j); }
    bool occupied(int i, int j) const { return contains(i, j) && !(cells_[index(i, j)] == hole_); }
    bool occupied(Cell c) const { return occupied(c.i, c.j); }
    void set(int i, int j, T value) {
        if (contains(i, j)) cells_[index(i, j)] = value;
    }
    // Direct access to a cell known to lie inside.
    T& cell(int i, int j) { return cells_[index(i, j)]; }
    T& cell(Cell c) { return cell(c.i, c.j); }

    // Visits every cell column by column (i from 0) and within a column row by row (j from 0).
    template <class F>
    void ForEachCell(F&& visit) const {
        for (int i = 0; i < width_; ++i)
            for (int j = 0; j < height_; ++j) visit(i, j);
    }

    // On a board of the grid's own size, or of the size given (the cells beyond the grid are holes).
    bool CanTurn(Cell square) const { return CanTurn(square, width_, height_); }
    bool CanTurn(Cell square, int width, int height) const {
        return SquareCanTurn(width, height, square, [this](Cell c) { return occupied(c); });
    }
    bool AnySquareCanTurn(int width, int height) const {
        for (int i = 0; i < width - 1; ++i)
            for (int j = 0; j < height - 1; ++j)
                if (CanTurn({i, j}, width, height)) return true;
        return false;
    }
    // Turns a square that can turn.
    void Turn(Cell square, bool undo) {
        TurnSquare(square, undo, [this](Cell c) -> T& { return cell(c); });
    }

    friend bool operator==(const Grid& a, const Grid& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.cells_ == b.cells_;
    }

private:
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(j);
    }

    int width_ = 0;
    int height_ = 0;
    T hole_{};
    std::vector<T> cells_;
};

}  // namespace qv::board
