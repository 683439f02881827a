/*
 * Builds a level's board when it starts and answers the screen's counts. The scan lists the
 * scene's dots in one table, and the grids hold indices into that table, filed by the cell each
 * dot stands on. The seeded shuffle then works on those grids, its result is saved as the level's
 * start, and a kept play is replayed on top. Reads go through Live, which turns a hole or a
 * destroyed dot into null.
 */
#include "game/board/puzzle_maker.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/object_tree.h"
#include "engine/world.h"
#include "game/board/camera_size.h"
#include "game/board/model/cell.h"
#include "game/dots/dot.h"
#include "game/dots/dot_transparency.h"
#include "game/dots/move_dot.h"
#include "game/progress/game_status_storage.h"
#include "game/screen/screen_view.h"

namespace qv {

void PuzzleMaker::OnCreate() {
    const bool inPlay = world().isPlaying();
    StartTime = world().clock().time();
    if (Camera* camera = world().mainCamera())
        if (auto* fit = camera->object().GetComponent<CameraSize>()) fit->UpdateCameraSize(*this);
    CurrentLevel = GameStatusStorage::getInt(GameStatusStorage::LastPlayedPuzzleKey);
    CreateGrids();
    ScanLevel(inPlay);
    if (inPlay)
        if (BoardScreen* screen = BoardScreen::Current()) screen->UpdatePuzzleInfo(*this);
    if (findSeed)
        SearchSeed();
    else
        ShufflePuzzle(RandomSeed);
    // Shuffle rotations place their dots at once, so the grid is where every dot now stands.
    movingDotsMatrixShuffled_Save = movingDotsMatrix;
    UpdateDotsColorMatching();
    // Resuming comes after the shuffled grid is saved: StartPrint compares the kept play with that
    // copy, and ReplayKept turns movingDotsMatrix away from it. ReplayKept matches colours again
    // only when it succeeds, so a refused play relies on the matching done above.
    if (inPlay) ResumeKeptPlay();
    old_Width = Width;
    old_Height = Height;
    StartRoutine(MovingDotsStartPositionForAnimationCo(true));
}

void PuzzleMaker::CreateGrids() {
    movingDotsMatrix = DotGrid(Width, Height);
    movingDotsMatrixInit_Save = DotGrid(Width, Height);
    movingDotsMatrixShuffled_Save = DotGrid(Width, Height);
    squareDotsMatrix = DotGrid(Width, Height);
}

// The dots of this board's own scene: a board never picks up another level's dots, even while an
// old level is still on its way out.
std::vector<std::pair<Object*, Dot*>> PuzzleMaker::DotsOfLevel() const {
    std::vector<std::pair<Object*, Dot*>> found;
    const int scene = object().sceneIndex();
    auto collect = [&](Object& o) {
        if (o.sceneIndex() != scene || !o.activeInHierarchy()) return;
        if (auto* dot = o.GetComponent<Dot>()) found.emplace_back(&o, dot);
    };
    VisitTrees<Object>(world().roots(), collect);
    return found;
}

void PuzzleMaker::ScanLevel(bool inPlay) {
    // Emptying the table makes every index held by a grid stale, so the grids are recreated before
    // each scan.
    dots_.clear();
    for (auto [object, dot] : DotsOfLevel()) {
        PlaceInGrids(*object, AppendEntry(*object), true);
        // Every dot of a new level starts invisible; its fade brings it in.
        if (inPlay)
            if (MeshRenderer* renderer = dot->renderer()) renderer->material.color = dot->Color.WithAlpha(0);
    }
}

// Returns the new entry's index, which stays valid as the table grows; a pointer or reference to
// an entry may not.
std::int32_t PuzzleMaker::AppendEntry(Object& object) {
    dots_.push_back({Ref<Object>(&object), &object, object.GetComponent<Dot>(), object.GetComponent<MoveDot>(),
                     object.GetComponent<DotTransparency>()});
    return static_cast<std::int32_t>(dots_.size() - 1);
}

std::int32_t PuzzleMaker::EntryFor(Object& object) {
    // The liveness test comes first, since a new object may have the address of a destroyed one.
    for (size_t k = 0; k < dots_.size(); ++k)
        if (dots_[k].alive() && dots_[k].object == &object) return static_cast<std::int32_t>(k);
    return AppendEntry(object);
}

// Having a MoveDot decides the grid: with one, the dot goes among the moving dots, otherwise among
// the square dots.
void PuzzleMaker::PlaceInGrids(Object& object, std::int32_t entry, bool recordInitial) {
    // A dot off the grid has no cell: setting it changes nothing.
    const board::Cell c = board::CellOf(object.position.x, object.position.y);
    if (dots_[static_cast<size_t>(entry)].mover) {
        movingDotsMatrix.set(c.i, c.j, entry);
        if (recordInitial) movingDotsMatrixInit_Save.set(c.i, c.j, entry);
    } else {
        squareDotsMatrix.set(c.i, c.j, entry);
    }
}

// A null entry gives no colour, which StartPrint writes as '.'.
std::optional<DotColor> ColorOf(const BoardDot* d) { return d ? std::optional<DotColor>(d->dot->MyColor) : std::nullopt; }

Dot* PuzzleMaker::DotOf(const DotGrid& grid, int i, int j) const {
    const BoardDot* d = Live(grid, i, j);
    return d ? d->dot : nullptr;
}

void PuzzleMaker::ShowMovesText() const {
    if (BoardScreen* screen = BoardScreen::Current()) screen->ShowMoves(playerMovesNumber);
}

// Counts moving dots only: a 4 x 4 board with one hole gives 15.
int PuzzleMaker::GetDotsNumber() const {
    int count = 0;
    movingDotsMatrix.ForEachCell([&](int i, int j) { count += Live(movingDotsMatrix, i, j) ? 1 : 0; });
    return count;
}

// Compares the dots' Color, not MyColor: dots of red, red and blue give 2.
int PuzzleMaker::GetColorsNumber() const {
    std::vector<Color> seen;
    movingDotsMatrix.ForEachCell([&](int i, int j) {
        if (const Dot* dot = MovingDotAt(i, j))
            if (std::find(seen.begin(), seen.end(), dot->Color) == seen.end()) seen.push_back(dot->Color);
    });
    return static_cast<int>(seen.size());
}

}  // namespace qv
