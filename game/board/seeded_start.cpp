// The seeded scramble a level starts from, the reset back to it or to the solved arrangement, and
// the search for a seed that leaves chosen cells unmatched.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/object.h"
#include "game/board/model/cell.h"
#include "game/board/model/match.h"
#include "game/board/model/random_turns.h"
#include "game/board/model/seed_search.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/move_dot.h"

namespace qv {

namespace {
constexpr float kNormalSpeed = 3;
constexpr float kResetSeconds = 0.25f;
}  // namespace

// A destroyed dot leaves a hole, as if it had never been there.
void PuzzleMaker::ForgetDestroyedDots() {
    for (DotGrid* grid : {&movingDotsMatrix, &movingDotsMatrixInit_Save, &movingDotsMatrixShuffled_Save, &squareDotsMatrix})
        grid->ForEachCell([&](int i, int j) {
            if (grid->occupied(i, j) && !Live(*grid, i, j)) grid->set(i, j, DotGrid::kNoDot);
        });
}

// The turns run on the grid alone; the dots of every square turned are then placed at once, each
// in the cell where the last turn it took part in left it.
void PuzzleMaker::ShufflePuzzle(int seed) {
    random_.Seed(seed);
    ForgetDestroyedDots();
    board::Grid<std::uint8_t> turned(movingDotsMatrix.width(), movingDotsMatrix.height(), 0);
    if (!board::Shuffle(movingDotsMatrix, Width, Height, random_, &turned)) return;
    movingDotsMatrix.ForEachCell([&](int i, int j) {
        if (turned.at(i, j) || turned.at(i - 1, j) || turned.at(i, j - 1) || turned.at(i - 1, j - 1))
            SendToCell(movingDotsMatrix.at(i, j), {static_cast<float>(i), static_cast<float>(j), 0}, true);
    });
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
    // Moves made before the reset can no longer be undone, nor undone ones made again.
    moves.Clear();
    UpdateDotsColorMatching();
    ShowMovesText();
    if (shuffle) KeepPlay();
}

void PuzzleMaker::ResetMovingDotsSpeed() {
    movingDotsMatrix.ForEachCell([&](int i, int j) {
        if (BoardDot* d = Live(movingDotsMatrix, i, j); d && d->mover) d->mover->moveSpeed = kNormalSpeed;
    });
}

// Every seed is tried on a copy of the grid alone; the board itself is shuffled once, with the seed
// found, and is left as trying the seeds one by one on the board would leave it.
void PuzzleMaker::SearchSeed() {
    ForgetDestroyedDots();
    const int last = board::LastSeedTried(movingDotsMatrix, Width, Height, RandomSeed);
    if (RandomSeed > last) return;
    const std::optional<int> found = FirstSeed(RandomSeed, last);
    // A seed that failed was undone by returning every dot to its initial cell.
    if (found != RandomSeed) ResetPuzzle(false);
    if (!found) return;
    ShufflePuzzle(*found);
    RandomSeed = *found;
    findSeed = false;
}

std::optional<int> PuzzleMaker::FirstSeed(int first, int last, const StartTest& accept) {
    ForgetDestroyedDots();
    const std::vector<ListedCell> listed = ListedCells();
    ColorGrid colors;
    return board::FirstSeed<Random>(movingDotsMatrix, Width, Height, first, last, [&](const board::Grid<std::int32_t>& trial) {
        if (!ListedCellsDiffer(trial, listed)) return false;
        if (!accept) return true;
        ColorsOf(trial, colors);
        return accept(colors);
    });
}

void PuzzleMaker::ColorsOf(const board::Grid<std::int32_t>& moving, ColorGrid& colors) const {
    if (colors.width() != moving.width() || colors.height() != moving.height())
        colors = ColorGrid(moving.width(), moving.height(), std::nullopt);
    moving.ForEachCell([&](int i, int j) { colors.cell(i, j) = ColorOf(Live(moving, i, j)); });
}

// A listed moving dot of the grid is followed wherever the shuffle takes it; any other listed dot
// stays on the cell under it.
std::vector<PuzzleMaker::ListedCell> PuzzleMaker::ListedCells() const {
    std::vector<ListedCell> cells;
    for (const Ref<Dot>& listed : dotsMustHaveDiffColorAfterShuffle) {
        const Dot* dot = listed.get();
        if (!dot) continue;
        const Vec3 p = dot->object().position;
        ListedCell cell{board::CellOf(p.x, p.y), std::nullopt};
        movingDotsMatrix.ForEachCell([&](int i, int j) {
            if (const BoardDot* d = Live(movingDotsMatrix, i, j); d && d->dot == dot) cell.follows = movingDotsMatrix.at(i, j);
        });
        cells.push_back(cell);
    }
    return cells;
}

bool PuzzleMaker::ListedCellsDiffer(const board::Grid<std::int32_t>& moving, const std::vector<ListedCell>& listed) const {
    return board::ListedCellsUnmatched(moving, std::span<const ListedCell>(listed), [&](const auto& grid, board::Cell cell) {
        return board::CellMatches(ColorOf(Live(squareDotsMatrix, cell.i, cell.j)), ColorOf(Live(grid, cell.i, cell.j)));
    });
}

}  // namespace qv
