#include "game/solver/window_finish.h"

#include <algorithm>

#include "game/solver/packed_search.h"

namespace qv::solver {

namespace {

struct Window {
    int i0, j0, i1, j1;  // inclusive
    int width() const { return i1 - i0 + 1; }
    int height() const { return j1 - j0 + 1; }
};

// Grows a bounding box over the cells that differ from their targets, then widens it by one cell,
// clipped to the board. Unmatched cells (3, 4) and (5, 4) on a 10 by 10 board give columns 2 to 6
// and rows 3 to 5. A solved position gives none.
std::optional<Window> AroundUnmatched(const Puzzle& puzzle, const Position& p) {
    std::optional<Window> w;
    for (int i = 0; i < puzzle.width(); ++i)
        for (int j = 0; j < puzzle.height(); ++j) {
            const auto k = static_cast<std::size_t>(i * puzzle.height() + j);
            if (p[k] == puzzle.targets()[k]) continue;
            if (!w)
                w = Window{i, j, i, j};
            else
                w = Window{std::min(w->i0, i), std::min(w->j0, j), std::max(w->i1, i), std::max(w->j1, j)};
        }
    if (!w) return w;
    // Room to turn round the unmatched cells.
    return Window{std::max(w->i0 - 1, 0), std::max(w->j0 - 1, 0), std::min(w->i1 + 1, puzzle.width() - 1),
                  std::min(w->j1 + 1, puzzle.height() - 1)};
}

}  // namespace

std::optional<std::vector<std::size_t>> FinishInWindow(const Puzzle& puzzle, const Position& p, std::size_t positions) {
    const auto window = AroundUnmatched(puzzle, p);
    if (!window) return std::vector<std::size_t>{};
    const Window w = *window;
    // The window's colours get codes of their own, from 0, so that they pack in as few bits as can be.
    // Every colour the window asks for has its code before any dot is coded: a dot met before the
    // first cell of its colour would otherwise read as a hole.
    std::vector<Color> codes(256, kHole), targets, start;
    Color used = 0;
    const auto cellAt = [&](int i, int j) { return static_cast<std::size_t>(i * puzzle.height() + j); };
    for (int i = w.i0; i <= w.i1; ++i)
        for (int j = w.j0; j <= w.j1; ++j)
            if (const Color t = puzzle.targets()[cellAt(i, j)]; t != kHole && codes[t] == kHole) codes[t] = used++;
    for (int i = w.i0; i <= w.i1; ++i)
        for (int j = w.j0; j <= w.j1; ++j) {
            const std::size_t k = cellAt(i, j);
            targets.push_back(codes[puzzle.targets()[k]]);
            if (p[k] != kHole && codes[p[k]] == kHole) return std::nullopt;  // a dot whose colour lies outside
            start.push_back(p[k] == kHole ? kHole : codes[p[k]]);
        }
    const Puzzle small(w.width(), w.height(), targets);
    const PackedPuzzle packing(small);
    if (!packing.fits() || small.squares().empty()) return std::nullopt;
    const PackedResult found = PackedFewestMoves(packing, packing.Pack(start), packing.Pack(targets), {60, positions});
    if (!found.solved) return std::nullopt;
    std::vector<std::size_t> moves;
    for (std::size_t s : found.moves) {
        const board::Cell c = small.squares()[s].cell;
        moves.push_back(puzzle.SquareAt({c.i + w.i0, c.j + w.j0}));
    }
    return moves;
}

}  // namespace qv::solver
