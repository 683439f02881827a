// The moving dots rise into place when a level starts and fly off upward when it is left; fades of
// the dots; recolouring after a skin change. The dots' own MoveDot and DotTransparency do the
// motion and the fading: the board only sets their targets and speeds.
#include <cmath>

#include "engine/object.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/dot_transparency.h"
#include "game/dots/move_dot.h"

namespace qv {

namespace {

// Dots further right and further down travel further, so the upper-left ones arrive first.
float TravelDistance(const Vec3& position, int height) {
    const auto h = static_cast<float>(height);
    return std::trunc(position.x) * 0.25f + h * 1.1f + (h - std::trunc(position.y)) * 0.5f;
}

}  // namespace

void PuzzleMaker::MovingDotsStartPositionForAnimation(bool fromBottom) {
    StartRoutine(MovingDotsStartPositionForAnimationCo(fromBottom));
}

Routine PuzzleMaker::MovingDotsStartPositionForAnimationCo(bool fromBottom) {
    const float speed = static_cast<float>(Height) * 3.3f;
    movingDotsMatrix.ForEachCell([&](int i, int j) {
        BoardDot* d = Live(movingDotsMatrix, i, j);
        if (!d || !d->mover) return;
        d->mover->moveSpeed = speed;
        const float distance = TravelDistance(d->object->position, Height);
        if (fromBottom)
            d->object->position.y -= distance;  // the target stays in the cell: the dot rises back
        else
            StartRoutine(ChangePuzzleMovingDotsTargetPosition(Ref<Dot>(d->dot), distance));
    });
    if (!fromBottom) co_return;  // the exit keeps the high speed
    co_await Wait{0.55f};
    ResetMovingDotsSpeed();
}

Routine PuzzleMaker::ChangePuzzleMovingDotsTargetPosition(Ref<Dot> dot, float distance) {
    if (!dot) co_return;
    const Vec3 p = dot->object().position;
    const int cells = Width * Height;
    const float delay =
        cells > 0 ? ((static_cast<float>(Height) - std::trunc(p.y)) * 0.7f + std::trunc(p.x)) * 0.5f / static_cast<float>(cells)
                  : 0.0f;
    co_await Wait{delay};
    if (!dot) co_return;
    if (auto* mover = dot->object().GetComponent<MoveDot>()) mover->target.y += distance;
}

void PuzzleMaker::SetMovingDotsTransparencyTarget(float target, float speed, bool movingDotsOnly) {
    MovingDotsHidden = target == 0;
    auto fade = [&](const DotGrid& grid) {
        grid.ForEachCell([&](int i, int j) {
            BoardDot* d = Live(grid, i, j);
            if (!d || !d->fade) return;
            d->fade->target = target;
            d->fade->speed = speed;
        });
    };
    fade(movingDotsMatrix);
    if (!movingDotsOnly) fade(squareDotsMatrix);
}

void PuzzleMaker::UpdateColors() {
    movingDotsMatrix.ForEachCell([&](int i, int j) {
        if (Dot* moving = MovingDotAt(i, j)) moving->UpdateDotColor();
        if (Dot* square = SquareDotAt(i, j)) square->UpdateDotColor();
    });
}

}  // namespace qv
