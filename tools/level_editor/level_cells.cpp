/*
 * Finds the dots of a cell by scanning the world's objects for their positions, and refuses cells
 * that an edit cannot use. RequireDots builds on RequireInside and DotsAt, so a caller gets the
 * most telling message: outside the board, a hole, or one dot missing. The dot pointers handed out
 * belong to the world and last as long as their objects do. Colours are converted to and from text
 * through the enum's name table.
 */
#include "tools/level_editor/level_cells.h"

#include <algorithm>
#include <cctype>

#include "content/messages.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "tools/level_editor/level_error.h"

namespace qv::editor {

namespace {

// A position that maps to a negative index stands on no cell, even when the cell asked for has the
// same negative index.
bool OnCell(const Object& object, Cell cell) {
    const board::Cell at = board::CellOf(object.position.x, object.position.y);
    return at.i >= 0 && at.j >= 0 && at == board::Cell(cell);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string Size(const PuzzleMaker& board) {
    return std::to_string(board.Width) + " x " + std::to_string(board.Height);
}

}  // namespace

std::string CellName(Cell cell) { return "(" + std::to_string(cell.i) + ", " + std::to_string(cell.j) + ")"; }

// The scene index keeps out dots of other loaded scenes, and inactive objects such as switched-off
// templates are passed over. If two dots of one kind share the cell, the one visited last is kept.
CellDots DotsAt(const PuzzleMaker& board, Cell cell) {
    CellDots found;
    const int scene = board.object().sceneIndex();
    board.world().ForEachObject([&](Object& o) {
        if (o.sceneIndex() != scene || !o.activeInHierarchy() || !OnCell(o, cell)) return;
        if (Dot* dot = o.GetComponent<Dot>()) (dot->isMoving() ? found.moving : found.square) = dot;
    });
    return found;
}

// On a board 5 wide and 7 high, (4, 6) passes and (5, 0) is refused.
void RequireInside(const PuzzleMaker& board, Cell cell) {
    if (cell.i < 0 || cell.j < 0 || cell.i >= board.Width || cell.j >= board.Height)
        throw LevelError("cell " + CellName(cell) + " is outside the " + Size(board) + " board (columns 0 to " +
                         std::to_string(board.Width - 1) + ", rows 0 to " + std::to_string(board.Height - 1) + ")");
}

CellDots RequireDots(const PuzzleMaker& board, Cell cell) {
    RequireInside(board, cell);
    const CellDots dots = DotsAt(board, cell);
    if (dots.hole()) throw LevelError("cell " + CellName(cell) + " is a hole");
    if (!dots.moving || !dots.square)
        throw LevelError("cell " + CellName(cell) + " holds only a " + (dots.moving ? "moving" : "square") + " dot");
    return dots;
}

// Looks at the board's direct children and takes the numbers from where each dot stands now, so
// dots must be on their cells when this runs.
void NameDots(PuzzleMaker& board) {
    for (const auto& child : board.object().children()) {
        const Dot* dot = child->GetComponent<Dot>();
        if (!dot || !child->activeSelf()) continue;
        const board::Cell at = board::CellOf(child->position.x, child->position.y);
        child->name = std::string(dot->isMoving() ? "Moving " : "Square ") + std::to_string(at.i) + " " + std::to_string(at.j);
    }
}

// The position in the name table is cast straight to the enum, so the table must keep the order of
// the enum's values. Case is ignored on both sides.
DotColor ParseColor(std::string_view name) {
    const auto& names = EnumNames<DotColor>::names;
    for (std::size_t k = 0; k < names.size(); ++k)
        if (Lower(names[k]) == Lower(name)) return static_cast<DotColor>(k);
    throw LevelError("unknown colour " + Quote(name) + DidYouMean(name, names) + "; the colours are " +
                     JoinNames(names));
}

// A value beyond the table gives "?" instead of reading past its end.
std::string_view ColorName(DotColor color) {
    const auto& names = EnumNames<DotColor>::names;
    const auto k = static_cast<std::size_t>(color);
    return k < names.size() ? names[k] : std::string_view("?");
}

}  // namespace qv::editor
