// The seeded scramble a level starts from, the reset back to it or to the solved arrangement, and
// the search for a seed that leaves chosen cells unmatched.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/object.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/move_dot.h"

namespace qv {

namespace {
constexpr std::int64_t kMaxShuffleRotations = 2000;
constexpr float kNormalSpeed = 3;
constexpr float kResetSeconds = 0.25f;
}  // namespace

bool PuzzleMaker::AnySquareCanRotate() const {
    for (int i = 0; i < Width - 1; ++i)
        for (int j = 0; j < Height - 1; ++j)
            if (SquareCanRotate(i, j)) return true;
    return false;
}

// A destroyed dot leaves a hole, as if it had never been there.
void PuzzleMaker::ForgetDestroyedDots() {
    for (DotGrid* grid : {&movingDotsMatrix, &movingDotsMatrixInit_Save, &movingDotsMatrixShuffled_Save, &squareDotsMatrix})
        grid->ForEachCell([&](int i, int j) {
            if (grid->occupied(i, j) && !Live(*grid, i, j)) grid->set(i, j, DotGrid::kNoDot);
        });
}

void PuzzleMaker::ShufflePuzzle(int seed) {
    random_.Seed(seed);
    const std::int64_t cells = static_cast<std::int64_t>(Width) * Height;
    const std::int64_t count = std::min(kMaxShuffleRotations, cells * cells);
    // With no square that can turn, the draws below would never end.
    if (count < 1 || !AnySquareCanRotate()) return;
    ForgetDestroyedDots();
    for (std::int64_t made = 0; made < count;) {
        const int i = random_.Range(0, Width - 1);
        const int j = random_.Range(0, Height - 1);
        if (!SquareFilled(i, j)) continue;
        TurnSquare(i, j, false, false);  // RotateSquare less its second look at the same square
        ++made;
    }
}

void PuzzleMaker::ResetPuzzle(bool shuffle) {
    movingDotsMatrix.ForEachCell([&](int x, int y) {
        const Vec3 cell{static_cast<float>(x), static_cast<float>(y), 0};
        if (BoardDot* d = shuffle ? Live(movingDotsMatrixShuffled_Save, x, y) : nullptr) {
            movingDotsMatrix.set(x, y, movingDotsMatrixShuffled_Save.at(x, y));
            if (!d->mover) return;
            // Every dot glides straight back and all of them arrive together.
            const float dx = cell.x - d->object->position.x, dy = cell.y - d->object->position.y;
            d->mover->target = cell;
            d->mover->moveSpeed = std::sqrt(dx * dx + dy * dy) / kResetSeconds;
        } else if (BoardDot* initial = Live(movingDotsMatrixInit_Save, x, y)) {
            movingDotsMatrix.set(x, y, movingDotsMatrixInit_Save.at(x, y));
            initial->object->position = cell;
            if (initial->mover) initial->mover->target = cell;
        }
    });
    playerMovesNumber = 0;
    // Moves made before the reset can no longer be undone.
    movesList.clear();
    UpdateDotsColorMatching();
    ShowMovesText();
}

void PuzzleMaker::ResetMovingDotsSpeed() {
    movingDotsMatrix.ForEachCell([&](int i, int j) {
        if (BoardDot* d = Live(movingDotsMatrix, i, j); d && d->mover) d->mover->moveSpeed = kNormalSpeed;
    });
}

void PuzzleMaker::SearchSeed() {
    // Where no square can turn every seed leaves the same layout, so the first seed decides.
    const int last = AnySquareCanRotate() ? kLastSeed : std::min(RandomSeed, kLastSeed);
    for (int seed = RandomSeed; seed <= last; ++seed) {
        ShufflePuzzle(seed);
        if (ListedCellsDiffer()) {
            RandomSeed = seed;
            findSeed = false;
            return;
        }
        ResetPuzzle(false);
    }
}

// Whether every listed dot's cell holds a moving dot of another colour than its square dot. A
// moving dot counts where the shuffle left it, a square dot at its own cell.
bool PuzzleMaker::ListedCellsDiffer() const {
    for (const Ref<Dot>& listed : dotsMustHaveDiffColorAfterShuffle) {
        const Dot* dot = listed.get();
        if (!dot) continue;
        const Vec3 p = dot->object().position;
        if (p.x < 0 || p.y < 0) continue;
        const int i = static_cast<int>(p.x), j = static_cast<int>(p.y);
        const BoardDot* moving = Live(movingDotsMatrix, i, j);
        const BoardDot* square = Live(squareDotsMatrix, i, j);
        if (moving && square && moving->dot->MyColor == square->dot->MyColor) return false;
    }
    return true;
}

}  // namespace qv
