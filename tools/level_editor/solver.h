// The fewest moves that solve a small board: a breadth-first search from both ends at once, from
// the start turning squares clockwise as the player does and from the solved board turning them
// back. Positions are the moving dots' colours packed into 64 bits, so boards of up to 64 dots in
// two colours, 32 in three or four, 21 in five or six can be searched; the search also stops at a
// number of moves and a number of positions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/level_editor/board_state.h"
#include "tools/level_editor/packed_board.h"

namespace qv::editor {

struct SolveLimits {
    int maxMoves = 60;
    std::size_t maxPositions = 12'000'000;  // about 100 MB
};

struct SolveResult {
    bool solved = false;
    std::vector<Cell> moves;  // when solved: the squares to turn, in order, fewest possible
    int atLeast = 0;          // when not: no solution takes fewer moves than this
    std::string why;          // when not: the board too large, a limit reached, or no solution at all
};

// Whether the solver can pack the board's positions, and if not why.
bool Packable(const BoardState& start, std::string& why);

SolveResult FewestMoves(const BoardState& start, const SolveLimits& limits = {});

// The search alone, between two positions of a board packed once (it must fit), for trying many
// starts of one board; the colours of both ends must be the same dots.
SolveResult FewestMoves(const PackedBoard& packing, PackedBoard::Position start, PackedBoard::Position goal,
                        const SolveLimits& limits = {});

}  // namespace qv::editor
