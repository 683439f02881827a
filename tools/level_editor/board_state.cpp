/*
 * Copies the colours out of a live board into two flat layers, then answers questions about them
 * and turns squares on the copy. Both snapshots go through one template and differ only in which
 * moving dot they ask the board for. Turning changes the moving layer alone, so the square dots
 * stay as the fixed targets that matching is checked against.
 */
#include "tools/level_editor/board_state.h"


#include "game/board/model/match.h"
#include "game/board/model/square.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"

namespace qv::editor {

namespace {

std::optional<DotColor> ColorOf(const Dot* dot) { return dot ? std::optional<DotColor>(dot->MyColor) : std::nullopt; }

template <class MovingAt>
BoardState Snapshot(const PuzzleMaker& board, MovingAt movingAt) {
    BoardState state;
    state.width = board.GridWidth();
    state.height = board.GridHeight();
    // The columns must be the outer loop, since index() relies on this order: with height 4, cell
    // (2, 1) is pushed as element 2 * 4 + 1 = 9.
    for (int i = 0; i < state.width; ++i)
        for (int j = 0; j < state.height; ++j) {
            state.squares.push_back(ColorOf(board.SquareDotAt(i, j)));
            state.moving.push_back(ColorOf(movingAt(i, j)));
        }
    return state;
}

// A colour without dots gets no key, so looking a key up also tells whether the layer has that
// colour.
std::map<DotColor, int> Count(const std::vector<std::optional<DotColor>>& layer) {
    std::map<DotColor, int> counts;
    for (const auto& color : layer)
        if (color) ++counts[*color];
    return counts;
}

}  // namespace

int BoardState::Dots() const {
    int dots = 0;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) dots += occupied({i, j}) ? 1 : 0;
    return dots;
}

// A cell with a dot in only one of the layers counts as a hole too.
int BoardState::Holes() const { return width * height - Dots(); }

std::vector<Cell> BoardState::UnmatchedCells() const {
    std::vector<Cell> cells;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            if (occupied({i, j}) && !board::CellMatches(squares[index({i, j})], moving[index({i, j})])) cells.push_back({i, j});
    return cells;
}

std::vector<Cell> BoardState::TurnableSquares() const {
    std::vector<Cell> squaresThatTurn;
    // A square reaches one cell right of and one cell above its lower-left cell, so the last
    // column and row cannot start one; a 3 by 3 board has four candidates.
    for (int i = 0; i + 1 < width; ++i)
        for (int j = 0; j + 1 < height; ++j)
            if (board::SquareCanTurn(width, height, {i, j}, [this](board::Cell c) { return occupied(c); }))
                squaresThatTurn.push_back({i, j});
    return squaresThatTurn;
}

std::map<DotColor, int> BoardState::SquareColors() const { return Count(squares); }
std::map<DotColor, int> BoardState::MovingColors() const { return Count(moving); }

void BoardState::Turn(Cell c, bool undo) {
    // The lambda must return a reference, as the turn writes the colours back through it.
    board::TurnSquare(c, undo, [this](board::Cell at) -> auto& { return moving[index(at)]; });
}

BoardState CurrentState(const PuzzleMaker& board) {
    return Snapshot(board, [&](int i, int j) { return board.MovingDotAt(i, j); });
}

BoardState StartState(const PuzzleMaker& board) {
    return Snapshot(board, [&](int i, int j) { return board.ShuffledDotAt(i, j); });
}

}  // namespace qv::editor
