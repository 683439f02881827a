// The fewest moves on a small board, by a breadth-first search from both ends at once: from the
// start turning squares as the player does and from the solved board turning them back. A position
// is the moving dots' codes packed into 64 bits, a slot of 1 to 3 bits for each occupied cell, so
// that a turn is a few shifts: boards of up to 64 dots in two colours, 32 in three or four, 21 in
// five to eight can be searched. The search also stops at a number of moves and of positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/solver/puzzle.h"

namespace qv::solver {

class PackedPuzzle {
public:
    using Packed = std::uint64_t;

    explicit PackedPuzzle(const Puzzle& puzzle);

    // Whether every occupied cell's slot fits the 64 bits; if not, nothing can be packed.
    bool fits() const { return fits_; }
    std::size_t slots() const { return used_; }
    int bits() const { return bits_; }
    const Puzzle& puzzle() const { return puzzle_; }

    Packed Pack(const Position& p) const;
    Position Unpack(Packed p) const;
    // Square `square` (by index in the puzzle's squares) turned as a player's move turns it, or back.
    Packed Turn(Packed p, std::size_t square, bool back) const;

private:
    unsigned Shift(std::size_t slot) const { return static_cast<unsigned>(slot) * static_cast<unsigned>(bits_); }
    Packed Mask() const { return (Packed{1} << bits_) - 1; }
    Packed Get(Packed p, std::size_t slot) const { return (p >> Shift(slot)) & Mask(); }

    struct Slots {
        std::size_t corners[4];
        Packed keep;  // every bit but the four slots'
    };

    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    const Puzzle& puzzle_;
    int bits_ = 1;
    bool fits_ = false;
    std::vector<std::size_t> slots_;  // by cell; kNoSlot for a hole
    std::size_t used_ = 0;
    std::vector<Slots> squares_;
};

struct PackedLimits {
    int maxMoves = 60;
    std::size_t maxPositions = 12'000'000;  // about 100 MB
};

struct PackedResult {
    bool solved = false;
    std::vector<std::size_t> moves;  // when solved: the squares to turn, fewest possible
    int atLeast = 0;                 // when not: no solution takes fewer moves than this
    std::string why;                 // when not: a limit reached, or no solution at all
};

// The positions first met one move beyond the last of `layers` (each sorted, without repeats, the
// first the search's end), turning squares as the player does or, with `back`, back.
std::vector<PackedPuzzle::Packed> ExpandLayer(const PackedPuzzle& packing,
                                              const std::vector<std::vector<PackedPuzzle::Packed>>& layers, bool back);

// Between two positions of one board (the colours of both ends the same dots).
PackedResult PackedFewestMoves(const PackedPuzzle& packing, PackedPuzzle::Packed start, PackedPuzzle::Packed goal,
                               const PackedLimits& limits = {});

}  // namespace qv::solver
