/*
 * Changes the dots and settings of the level open in a session, in memory; saving is left to the
 * session. Each edit checks its cells and values before it touches the board and throws LevelError
 * when one is unusable. Paint, MakeHole and FillHole then step the world by a frame so that the
 * board catches up, while ChangeSettings only assigns fields. Dots are found by where they stand,
 * not by name.
 */
#include "tools/level_editor/level_edits.h"

#include <algorithm>

#include "content/messages.h"
#include "engine/world.h"
#include "game/board/dot_factory.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/move_dot.h"
#include "tools/level_editor/level_error.h"

namespace qv::editor {

namespace {

Cell CellOf(const Dot& dot) {
    const board::Cell at = board::CellOf(dot.object().position.x, dot.object().position.y);
    return {at.i, at.j};
}

// A dot for the hole: a copy of the board's template, or one made as the templates are.
void PlaceDot(LevelSession& session, const Ref<Dot>& pattern, Cell cell, DotColor color, bool moving) {
    PuzzleMaker& board = session.board();
    World& world = session.world();
    // Owns a dot made for want of a template. It is only the pattern for Instantiate and goes when
    // this function returns; the copy under the board is what stays.
    std::unique_ptr<Object> made;
    const Object* original = pattern ? &pattern->object() : nullptr;
    if (!original) {
        made = MakeDotObject(world, color, cell.i, cell.j, moving);
        original = made.get();
    }
    Object& copy = world.Instantiate(*original, &board.object());
    copy.SetActive(true);
    // The cell's indices are the position itself, so cell 2,1 puts a moving dot at (2, 1, 0) and a
    // square dot at (2, 1, -4).
    copy.position = {static_cast<float>(cell.i), static_cast<float>(cell.j), moving ? 0.0f : -4.0f};
    // The copy starts with its pattern's target, so the target is set to the new cell along with
    // the position.
    if (auto* mover = copy.GetComponent<MoveDot>()) mover->target = copy.position;
    copy.GetComponent<Dot>()->MyColor = color;
}

void RequireLeaderboard(const std::string& id) {
    // Taken as unsigned char, since bytes of UTF-8 text from 0x80 up would be negative in a signed
    // char and pass for control characters. An empty id is accepted.
    const bool control = std::any_of(id.begin(), id.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (control) throw LevelError("the leaderboard id " + Quote(id) + " holds a control character");
}

}  // namespace

Layer ParseLayer(const std::string& name) {
    if (name == "moving") return Layer::Moving;
    if (name == "square") return Layer::Square;
    if (name == "both") return Layer::Both;
    throw LevelError("unknown layer " + Quote(name) + "; the layers are moving, square and both");
}

std::string Paint(LevelSession& session, Cell cell, DotColor color, Layer layer) {
    // Both dots are needed even when one layer is painted, because the comparison below reads the
    // two colours.
    const CellDots dots = RequireDots(session.board(), cell);
    if (layer != Layer::Square) dots.moving->MyColor = color;
    if (layer != Layer::Moving) dots.square->MyColor = color;
    session.Step();  // a dot in the editor shows a new colour in its next frame
    if (dots.moving->MyColor == dots.square->MyColor) return "";
    return "cell " + CellName(cell) + " now has a " + std::string(ColorName(dots.moving->MyColor)) +
           " moving dot on a " + std::string(ColorName(dots.square->MyColor)) +
           " square dot: the level no longer starts from its solved arrangement";
}

void MakeHole(LevelSession& session, Cell cell) {
    PuzzleMaker& board = session.board();
    RequireInside(board, cell);
    const CellDots dots = DotsAt(board, cell);
    if (dots.hole()) throw LevelError("cell " + CellName(cell) + " is a hole already");
    // The list is cleaned while the dots still exist, as CellOf reads their positions. References
    // that no longer lead to a dot are dropped on the way.
    auto& listed = board.dotsMustHaveDiffColorAfterShuffle;
    listed.erase(
        std::remove_if(listed.begin(), listed.end(), [&](const Ref<Dot>& dot) { return !dot || CellOf(*dot) == cell; }),
        listed.end());
    // A cell with just one dot is no hole, so either pointer may be null here.
    for (Dot* dot : {dots.moving, dots.square})
        if (dot) session.world().DestroyImmediate(dot->object());
    session.Step();
}

void FillHole(LevelSession& session, Cell cell, DotColor color) {
    PuzzleMaker& board = session.board();
    RequireInside(board, cell);
    const CellDots dots = DotsAt(board, cell);
    // A cell that still has one of its dots is refused too; MakeHole has to clear it first.
    if (!dots.hole()) throw LevelError("cell " + CellName(cell) + " is not a hole");
    PlaceDot(session, board.MovingDot, cell, color, true);
    PlaceDot(session, board.SquareDot, cell, color, false);
    // Comes after both copies are placed, since each still carries its pattern's name.
    NameDots(board);
    session.Step();
}

// Works in two passes: what can be refused is checked first, with the new list built aside, and
// the board is assigned afterwards. A check added below the first assignment could leave the
// settings half changed. An option that is not set leaves its field alone.
void ChangeSettings(LevelSession& session, const SettingsChange& change) {
    PuzzleMaker& board = session.board();
    if (change.leaderboard) RequireLeaderboard(*change.leaderboard);
    std::vector<Ref<Dot>> listed;
    if (change.unmatched) {
        for (Cell cell : *change.unmatched) {
            Dot* square = RequireDots(board, cell).square;  // a square dot stands for its cell
            // The same cell always yields the same square dot, so "2,1;2,1" is caught at its
            // second entry.
            const bool repeated =
                std::any_of(listed.begin(), listed.end(), [&](const Ref<Dot>& d) { return d == square; });
            if (repeated) throw LevelError("cell " + CellName(cell) + " is listed twice");
            listed.emplace_back(square);
        }
    }
    if (change.seed) board.RandomSeed = *change.seed;
    if (change.leaderboard) board.leaderboard = *change.leaderboard;
    if (change.unmatched) board.dotsMustHaveDiffColorAfterShuffle = std::move(listed);
    if (change.findSeed) board.findSeed = *change.findSeed;
    if (change.par) board.par = *change.par;
    if (change.parProved) board.parProved = *change.parProved;
    if (change.solution) board.solution = FlatSquares(*change.solution);
    if (change.chapter) board.chapter = *change.chapter;
}

// Cells (2, 1) and (0, 3) become 2, 1, 0, 3; Measure reads the pairs back in the same order.
std::vector<int> FlatSquares(const std::vector<Cell>& squares) {
    std::vector<int> flat;
    for (const Cell& c : squares) {
        flat.push_back(c.i);
        flat.push_back(c.j);
    }
    return flat;
}

std::vector<Cell> UnmatchedCells(const LevelSession& session) {
    std::vector<Cell> cells;
    for (const Ref<Dot>& dot : session.board().dotsMustHaveDiffColorAfterShuffle)
        if (dot) cells.push_back(CellOf(*dot));
    return cells;
}

}  // namespace qv::editor
