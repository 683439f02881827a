// Editor boards for the solver's tests: the board's own colour pattern, scrambled by seeded turns.
#pragma once

#include <vector>

#include "engine/random.h"
#include "game/board/color_patterns.h"
#include "tools/level_editor/board_state.h"

namespace qv::test {

// Squares are appended column by column, so their order has to agree with board.index. The holes
// are cut before the squares are copied to the moving layer; both layers then match and the board
// starts solved.
inline editor::BoardState Patterned(int width, int height, int colors, const std::vector<editor::Cell>& holes = {}) {
    editor::BoardState board;
    board.width = width;
    board.height = height;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) board.squares.push_back(PatternColor(colors, i, j, height));
    for (editor::Cell h : holes) board.squares[board.index(h)].reset();
    board.moving = board.squares;
    return board;
}

// The board is a copy, so the caller's stays unturned. It needs at least one turnable square when
// turns is above 0.
inline editor::BoardState Scrambled(editor::BoardState board, int turns, int seed) {
    Random random;
    random.Seed(seed);
    const auto squares = board.TurnableSquares();
    for (int k = 0; k < turns; ++k)
        board.Turn(squares[static_cast<size_t>(random.Range(0, static_cast<int>(squares.size())))]);
    return board;
}

}  // namespace qv::test
