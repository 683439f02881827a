// The positions near solved, every one within `depth` moves of it, each with its fewest moves: a
// search from the solved board turning squares back, made once for a board. A search from a start
// that reaches any of them has found the rest of its way; one that reaches none at `depth` moves
// from the end it allows itself can stop there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/solver/packed_search.h"

namespace qv::solver {

// The page searches its hints a part a frame, where making a perimeter would take a frame of its
// own: its build makes none, and leaves the perimeter's code out.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kPerimeterBuilt = false;
#else
inline constexpr bool kPerimeterBuilt = true;
#endif

class Perimeter {
public:
    using Packed = PackedPuzzle::Packed;

    // Takes whole layers from solved while they fit in about `maxPositions` positions in all.
    Perimeter(const PackedPuzzle& packing, std::size_t maxPositions);

    // Every position of fewer moves from solved than this is held (0 when nothing is).
    int depth() const { return depth_; }
    const PackedPuzzle& packing() const { return packing_; }
    std::size_t size() const { return size_; }
    // The fewest moves from `p` to solved, when it is held.
    std::optional<int> Find(Packed p) const;
    // A fewest-moves way from a held position to solved, by index in the puzzle's squares.
    std::vector<std::size_t> WayToSolved(Packed p) const;

private:
    std::size_t Slot(Packed p) const;

    const PackedPuzzle& packing_;
    int depth_ = 0;
    std::size_t size_ = 0;
    // Open addressing: a key and its moves plus one on each used slot, 0 on a free one.
    std::vector<Packed> keys_;
    std::vector<std::uint8_t> moves_;
    std::size_t mask_ = 0;
};

}  // namespace qv::solver
