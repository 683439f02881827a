// Which seed a level starts from, on the grid alone: the level's own seed, or with the search on,
// the first seed from it whose shuffle leaves the listed dots unmatched. The game's board and the
// game services both deal a level's start through these, so the rule exists once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "game/board/model/cell.h"
#include "game/board/model/grid.h"
#include "game/board/model/random_turns.h"

namespace qv::board {

// Seeds a search tries, from the level's seed up to this one.
inline constexpr int kLastSeed = 99999;

// The last seed a search from `first` tries. Where no square can turn every seed leaves the same
// layout, so the first seed decides. Below `first` when the search tries nothing.
template <class T>
int LastSeedTried(const Grid<T>& moving, int width, int height, int first) {
    return moving.AnySquareCanTurn(width, height) ? kLastSeed : std::min(first, kLastSeed);
}

// The first seed from `first` to `last` whose shuffle of a copy of `moving` passes `accept(trial)`.
template <class Generator, class T, class Accept>
std::optional<int> FirstSeed(const Grid<T>& moving, int width, int height, int first, int last, Accept&& accept) {
    Grid<T> trial;
    Generator random;
    // Counted wide, so that a last seed of INT_MAX still ends the loop.
    for (std::int64_t seed = first; seed <= last; ++seed) {
        trial = moving;
        random.Seed(static_cast<int>(seed));
        Shuffle(trial, width, height, random);
        if (accept(trial)) return static_cast<int>(seed);
    }
    return std::nullopt;
}

// A dot the search keeps off its match: a square dot at its own cell, or the moving dot whose grid
// entry is `follows`, wherever the shuffle takes it.
template <class T>
struct ListedCell {
    Cell cell;
    std::optional<T> follows;
};

// Whether no listed dot's cell matches on `moving`; `matches(moving, cell)` tells one cell.
template <class T, class Matches>
bool ListedCellsUnmatched(const Grid<T>& moving, std::span<const ListedCell<T>> listed, Matches&& matches) {
    for (const ListedCell<T>& c : listed) {
        Cell cell = c.cell;
        if (c.follows) {
            cell = {-1, -1};
            moving.ForEachCell([&](int i, int j) {
                if (moving.occupied(i, j) && moving.at(i, j) == *c.follows) cell = {i, j};
            });
        }
        if (matches(moving, cell)) return false;
    }
    return true;
}

// The seed a level's start is shuffled with: `seed` itself when there is no search; with one, the
// first seed the search accepts, or none (the dots stay as the level places them).
template <class Generator, class T, class Accept>
std::optional<int> StartSeed(const Grid<T>& moving, int width, int height, int seed, bool search, Accept&& accept) {
    if (!search) return seed;
    const int last = LastSeedTried(moving, width, height, seed);
    if (seed > last) return std::nullopt;
    return FirstSeed<Generator>(moving, width, height, seed, last, accept);
}

}  // namespace qv::board
