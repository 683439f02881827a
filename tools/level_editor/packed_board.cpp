/*
 * Turns a board's colours into one 64-bit number and back. The constructor fixes the colour codes,
 * the slot width and each occupied cell's slot, then prepares the turnable squares; packing,
 * unpacking and turning all read those tables, so a position has meaning only with the object that
 * made it.
 */
#include "tools/level_editor/packed_board.h"

#include "game/board/model/square.h"

namespace qv::editor {

PackedBoard::PackedBoard(const BoardState& board) {
    for (const auto& layer : {board.squares, board.moving})
        for (const auto& color : layer)
            if (color) codes_.emplace(*color, 0);
    // Codes follow the map's colour order from 0, so colors_ at a code gives its colour back.
    for (auto& [color, code] : codes_) {
        code = static_cast<int>(colors_.size());
        colors_.push_back(color);
    }
    bits_ = codes_.size() <= 2 ? 1 : codes_.size() <= 4 ? 2 : 3;
    slots_.assign(board.squares.size(), kNoSlot);
    for (int i = 0; i < board.width; ++i)
        for (int j = 0; j < board.height; ++j)
            if (board.occupied({i, j})) slots_[board.index({i, j})] = used_++;
    for (Cell c : board.TurnableSquares()) AddSquare(board, c);
}

void PackedBoard::AddSquare(const BoardState& board, Cell c) {
    // With 3 bits a slot, 21 cells take 63 bits and fit; a 22nd would need 66, and shifting past
    // the number's width is undefined.
    if (!fits()) return;
    Square s{};
    Position clear = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const std::size_t slot = slots_[board.index(board::CornerOf(c, corner))];
        s.corners[corner] = slot;
        clear |= Mask() << Shift(slot);
    }
    s.keep = ~clear;
    squares_.push_back(s);
    cells_.push_back(c);
}

// Each occupied cell must hold a colour the constructor saw; holes add no bits.
PackedBoard::Position PackedBoard::Pack(const Layer& layer) const {
    Position p = 0;
    for (std::size_t k = 0; k < layer.size(); ++k)
        if (slots_[k] != kNoSlot) p |= static_cast<Position>(codes_.at(*layer[k])) << Shift(slots_[k]);
    return p;
}

PackedBoard::Layer PackedBoard::Unpack(Position p) const {
    Layer layer(slots_.size());
    for (std::size_t k = 0; k < slots_.size(); ++k)
        if (slots_[k] != kNoSlot) layer[k] = colors_[static_cast<std::size_t>(Get(p, slots_[k]))];
    return layer;
}

PackedBoard::Position PackedBoard::Turn(Position p, std::size_t square, bool back) const {
    const Square& s = squares_[square];
    // All four colours are read before the slots are cleared, since each is written to another
    // corner.
    const Position old[4] = {Get(p, s.corners[0]), Get(p, s.corners[1]), Get(p, s.corners[2]), Get(p, s.corners[3])};
    const board::Permutation& from = board::TakesFrom(back);
    p &= s.keep;
    for (unsigned corner = 0; corner < 4; ++corner) p |= old[from[corner]] << Shift(s.corners[corner]);
    return p;
}

}  // namespace qv::editor
