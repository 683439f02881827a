/*
 * Translates a board's dots into the small numeric codes the solver works on, and back. The
 * constructor fixes a colour table and a mask of the cells in play, then builds the puzzle from
 * the square dots with both. Encode and Decode use that same table, so a position has meaning only
 * with the table that made it.
 */
#include "tools/level_editor/board_puzzle.h"

#include <algorithm>

namespace qv::editor {

namespace {

std::vector<DotColor> Codes(const BoardState& board) {
    std::vector<DotColor> colors;
    for (const auto* layer : {&board.squares, &board.moving})
        for (const auto& color : *layer)
            if (color && std::find(colors.begin(), colors.end(), *color) == colors.end()) colors.push_back(*color);
    // Square colours first, in colour order, so that codes do not hang on where a colour first shows.
    const auto squares = board.SquareColors();
    // With square colours 2 and 5 and a moving colour 1 found on no square, the order is 2, 5, 1
    // and the codes are 0, 1, 2.
    std::stable_sort(colors.begin(), colors.end(), [&](DotColor a, DotColor b) {
        const bool sa = squares.count(a) > 0, sb = squares.count(b) > 0;
        return sa != sb ? sa : a < b;
    });
    return colors;
}

// The codes of the layer's dots on the cells that hold dots in both layers; holes elsewhere.
solver::Position EncodeWith(const std::vector<DotColor>& colors, const BoardPuzzle::Layer& layer,
                            const std::vector<bool>& occupied) {
    solver::Position p(layer.size(), solver::kHole);
    for (std::size_t k = 0; k < layer.size(); ++k)
        if (occupied[k] && layer[k])
            p[k] = static_cast<solver::Color>(std::find(colors.begin(), colors.end(), *layer[k]) - colors.begin());
    return p;
}

std::vector<bool> Occupied(const BoardState& board) {
    std::vector<bool> occupied(board.squares.size());
    for (std::size_t k = 0; k < occupied.size(); ++k) occupied[k] = board.squares[k] && board.moving[k];
    return occupied;
}

}  // namespace

// The puzzle is encoded with colors_ and occupied_, so both must stay declared before puzzle_ in
// the class: members are initialised in declaration order.
BoardPuzzle::BoardPuzzle(const BoardState& board)
    : colors_(Codes(board)),
      occupied_(Occupied(board)),
      puzzle_(board.width, board.height, EncodeWith(colors_, board.squares, occupied_)) {}

solver::Position BoardPuzzle::Encode(const Layer& layer) const { return EncodeWith(colors_, layer, occupied_); }

// A hole, or a code past the end of the colour table, comes back as an empty cell.
BoardPuzzle::Layer BoardPuzzle::Decode(const solver::Position& p) const {
    Layer layer(p.size());
    for (std::size_t k = 0; k < p.size(); ++k)
        if (p[k] != solver::kHole && p[k] < colors_.size()) layer[k] = colors_[p[k]];
    return layer;
}

}  // namespace qv::editor
