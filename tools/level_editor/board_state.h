// A board's colours as plain data: the square dots' and the moving dots' colour of every cell, for
// counting, checking and solving without the engine.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "game/dots/dot_color.h"
#include "tools/level_editor/level_cells.h"

namespace qv {
class PuzzleMaker;
}

namespace qv::editor {

struct BoardState {
    int width = 0, height = 0;
    // Cell (i, j) at i * height + j, column by column as the board visits them; nullopt is a hole.
    std::vector<std::optional<DotColor>> squares, moving;
    bool operator==(const BoardState&) const = default;

    bool occupied(board::Cell c) const { return squares[index(c)].has_value() && moving[index(c)].has_value(); }
    std::size_t index(board::Cell c) const {
        return static_cast<std::size_t>(c.i) * static_cast<std::size_t>(height) + static_cast<std::size_t>(c.j);
    }

    int Dots() const;
    int Holes() const;
    // Occupied cells whose moving dot differs from its square dot in colour.
    std::vector<Cell> UnmatchedCells() const;
    bool Solved() const { return UnmatchedCells().empty(); }
    // Squares (by lower-left cell) whose four cells all hold dots: the ones that can turn.
    std::vector<Cell> TurnableSquares() const;
    std::map<DotColor, int> SquareColors() const;
    std::map<DotColor, int> MovingColors() const;
    // Turns the square with lower-left cell `c` as a player's move does, or back as an undo does.
    void Turn(Cell c, bool undo = false);
};

// The board as its grids hold it now.
BoardState CurrentState(const PuzzleMaker& board);
// The layout the level starts from: the one the board recorded right after its shuffle.
BoardState StartState(const PuzzleMaker& board);

}  // namespace qv::editor
