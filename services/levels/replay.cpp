/*
 * Plays moves on a copy of the level's start grid, checking each before it is made and the whole
 * board after it. The first rule broken ends the replay with a message.
 */
#include "services/levels/replay.h"

namespace qv::services {

// Empty cells are skipped, so a grid without dots counts as solved. Both grids must have the same
// size, since one pair of indexes reads both.
bool Solved(const ColorGrid& moving, const ColorGrid& squares) {
    for (int i = 0; i < moving.width(); ++i)
        for (int j = 0; j < moving.height(); ++j)
            if (moving.occupied(i, j) && moving.at(i, j) != squares.at(i, j)) return false;
    return true;
}

namespace {

// Moves are counted from 1 in messages: index 0 on cell {2, 3} gives "move 1 [2, 3]".
std::string MoveName(std::size_t index, board::Cell square) {
    return "move " + std::to_string(index + 1) + " [" + std::to_string(square.i) + ", " + std::to_string(square.j) + "]";
}

}  // namespace

ReplayResult Replay(const LevelBoard& level, std::span<const board::Cell> moves) {
    if (moves.empty()) return {.error = "no moves: a level is solved by turning squares"};
    ColorGrid board = level.start;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        if (!board.CanTurn(moves[k]))
            return {.error = MoveName(k, moves[k]) + " is not a square that can turn on this board"};
        board.Turn(moves[k], false);
        // The last move is left to the check after the loop: of three moves, only the first two
        // are tested here.
        if (k + 1 < moves.size() && Solved(board, level.squares))
            return {.error = "the board is solved after move " + std::to_string(k + 1) + " of " +
                             std::to_string(moves.size()) + ": the game ends the level there"};
    }
    if (!Solved(board, level.squares)) return {.error = "the moves do not end on a solved board"};
    return {.solved = true, .score = static_cast<int>(moves.size()), .error = {}};
}

}  // namespace qv::services
