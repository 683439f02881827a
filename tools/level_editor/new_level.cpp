/*
 * Makes levels from nothing and gives open ones a new size. Both ways check the numbers first,
 * then hand the session to one routine that sets the board's fields and steps the world, so the
 * board itself makes and colours the dots. A new level starts as a bare root with two dot
 * templates and a board of size zero; a resized one keeps its objects and templates and loses its
 * old dots.
 */
#include "tools/level_editor/new_level.h"

#include "game/board/color_patterns.h"
#include "game/board/dot_factory.h"
#include "game/board/level_rules.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "tools/level_editor/level_cells.h"
#include "tools/level_editor/level_error.h"
#include "tools/level_editor/level_shape.h"

namespace qv::editor {

namespace {

// Both bounds are allowed. The width is tested first, so a size wrong both ways is reported by its
// width alone.
void RequireSize(int width, int height) {
    for (auto [name, value] : {std::pair<const char*, int>{"width", width}, {"height", height}})
        if (value < kMinSide || value > kMaxBoardSide)
            throw LevelError(std::string("the ") + name + " must be from " + std::to_string(kMinSide) + " to " +
                             std::to_string(kMaxBoardSide) + ", not " + std::to_string(value));
}

void RequireColors(int colors) {
    if (colors < kMinPatternColors || colors > kMaxPatternColors)
        throw LevelError("the number of colours must be from " + std::to_string(kMinPatternColors) + " to " +
                         std::to_string(kMaxPatternColors) + ", not " + std::to_string(colors));
}

// Level / Templates (inactive: not dots of the level) and Level / Board, with no dots yet. The
// board starts at no size, so that setting its size is a change its frame routine acts on.
SceneRoots EmptyLevel(World& world) {
    auto level = std::make_unique<Object>(world, "Level");
    level->tag = kLevelTag;
    auto templates = std::make_unique<Object>(world, "Templates");
    templates->SetActive(false);
    // These references stay good when the parent is moved into the level below: only the owning
    // pointer changes hands, the objects stay where they are.
    Object& moving = templates->AddChild(MakeDotObject(world, DotColor::Red, 0, 0, true));
    Object& square = templates->AddChild(MakeDotObject(world, DotColor::Red, 0, 0, false));
    moving.name = "MovingDot";
    square.name = "SquareDot";
    level->AddChild(std::move(templates));
    auto board = std::make_unique<Object>(world, "Board");
    auto& maker = board->AddComponent<PuzzleMaker>();
    maker.Width = 0;
    maker.Height = 0;
    maker.MovingDot = moving.GetComponent<Dot>();
    maker.SquareDot = square.GetComponent<Dot>();
    level->AddChild(std::move(board));
    SceneRoots roots;
    roots.push_back(std::move(level));
    return roots;
}

void BuildLattice(LevelSession& session, int width, int height, int colors) {
    PuzzleMaker& board = session.board();
    // Checked before any field is written, so a level without templates is refused with its board
    // unchanged.
    if (!board.MovingDot || !board.SquareDot)
        throw LevelError(session.file() + ": the board has no dot templates (MovingDot, SquareDot) to build from");
    board.Width = width;
    board.Height = height;
    session.Step();  // the size changed: the board rebuilds its lattice
    board.generatePuzzleColorNumber = colors;
    session.Step();  // and serves the colour request
    // Naming comes last because the dots exist only after the first step.
    NameDots(board);
}

}  // namespace

std::unique_ptr<LevelSession> CreateLevel(int width, int height, int colors, const std::string& file) {
    RequireSize(width, height);
    RequireColors(colors);
    auto session = LevelSession::FromFactory(EmptyLevel, file);
    BuildLattice(*session, width, height, colors);
    return session;
}

void ResizeLevel(LevelSession& session, int width, int height, int colors) {
    RequireSize(width, height);
    RequireColors(colors);
    PuzzleMaker& board = session.board();
    // Refused because an unchanged size would give the board's frame routine no change to act on,
    // and the old dots would stay.
    if (board.Width == width && board.Height == height)
        throw LevelError(session.file() + ": the board is " + std::to_string(width) + " x " + std::to_string(height) +
                         " already");
    BuildLattice(session, width, height, colors);
    // Reached only when the rebuild went through; if it throws, the list keeps its cells.
    board.dotsMustHaveDiffColorAfterShuffle.clear();  // their dots are gone
}

}  // namespace qv::editor
