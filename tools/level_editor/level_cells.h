// Cells of a level and the dots on them, found by position as the board's own scan finds them, so
// that an edit sees every dot of the level whatever the board's grids last recorded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/board/model/cell.h"
#include "game/dots/dot_color.h"

namespace qv {
class Dot;
class PuzzleMaker;
}  // namespace qv

namespace qv::editor {

struct Cell {
    int i = 0, j = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    // The board model's rules take it as their own cell.
    constexpr operator board::Cell() const { return {i, j}; }
};

// "(2, 1)"
std::string CellName(Cell cell);

struct CellDots {
    Dot* moving = nullptr;
    Dot* square = nullptr;
    bool hole() const { return !moving && !square; }
};

// The active dots of the board's level standing on `cell`.
CellDots DotsAt(const PuzzleMaker& board, Cell cell);

// Throws LevelError when `cell` lies outside the board.
void RequireInside(const PuzzleMaker& board, Cell cell);
// Throws LevelError unless `cell` holds both dots.
CellDots RequireDots(const PuzzleMaker& board, Cell cell);

// Names the board's dots after their cells ("Moving 2 1", "Square 2 1"), as level files do: the
// copies the board makes of its templates all carry the templates' names, and names must differ
// among siblings.
void NameDots(PuzzleMaker& board);

// "Red", "blue", ... to a colour; throws LevelError naming the six for anything else.
DotColor ParseColor(std::string_view name);
std::string_view ColorName(DotColor color);

}  // namespace qv::editor
