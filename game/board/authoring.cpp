// Authoring in the editor: a full lattice of dots is rebuilt whenever the author changes the size,
// coloured in one of the fixed patterns on request, and kept in its solved arrangement.
#include "engine/world.h"
#include "game/board/color_patterns.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/move_dot.h"

namespace qv {

void PuzzleMaker::OnEditorFrame() {
    if (world().isPlaying() || !MovingDot || !SquareDot || Width < 2 || Height < 2) return;
    if (Width != old_Width || Height != old_Height) {
        RebuildForNewSize();
        return;
    }
    // Undoes the shuffle that the creation routine made in the editor.
    if (!movingDotsMatrixInit_Save.empty()) ResetPuzzle(false);
    if (generatePuzzleColorNumber != 0) FillPuzzleColors();
}

void PuzzleMaker::RebuildForNewSize() {
    old_Width = Width;
    old_Height = Height;
    CreateGrids();
    dots_.clear();  // no grid refers to a dot any more
    DestroyChildren();
    GeneratePuzzle();
}

// The old dots go with the board's children. The templates are kept should the author have put
// them under the board: without them no board could be generated again.
void PuzzleMaker::DestroyChildren() {
    const Object* keep[] = {&MovingDot->object(), &SquareDot->object()};
    auto isTemplate = [&](const Object& o) {
        for (const Object* t : keep)
            for (const Object* p = t; p; p = p->parent())
                if (p == &o) return true;
        return false;
    };
    for (bool destroyed = true; destroyed;) {
        destroyed = false;
        for (const auto& child : object().children()) {
            if (isTemplate(*child)) continue;
            world().DestroyImmediate(*child);
            destroyed = true;
            break;
        }
    }
}

void PuzzleMaker::GeneratePuzzle() {
    const Dot* moving = MovingDot.get();
    const Dot* square = SquareDot.get();
    if (!moving || !square) return;
    movingDotsMatrix.ForEachCell([&](int i, int j) {
        PlaceCopy(*moving, i, j, 0, movingDotsMatrix);
        PlaceCopy(*square, i, j, -4, squareDotsMatrix);
    });
}

void PuzzleMaker::PlaceCopy(const Dot& original, int i, int j, float z, DotGrid& grid) {
    Object& copy = world().Instantiate(original.object(), &object());
    copy.SetActive(true);  // templates are usually kept inactive, out of the scan's way
    copy.position = {static_cast<float>(i), static_cast<float>(j), z};
    if (auto* mover = copy.GetComponent<MoveDot>()) mover->target = copy.position;
    grid.set(i, j, AppendEntry(copy));
}

void PuzzleMaker::FillPuzzleColors() {
    movingDotsMatrix = DotGrid(Width, Height);
    squareDotsMatrix = DotGrid(Width, Height);
    for (auto [object, dot] : DotsOfLevel()) PlaceInGrids(*object, EntryFor(*object), false);
    movingDotsMatrix.ForEachCell([&](int i, int j) {
        Dot* moving = MovingDotAt(i, j);
        if (!moving) return;
        Dot* square = SquareDotAt(i, j);
        if (const auto color = PatternColor(generatePuzzleColorNumber, i, j, Height)) {
            moving->MyColor = *color;
            if (square) square->MyColor = *color;
        }
        moving->UpdateDotColor();
        if (square) square->UpdateDotColor();
    });
    generatePuzzleColorNumber = 0;
}

}  // namespace qv
