/*
 * Finds move lists that solve a level by handing its start and its target squares to the level
 * editor's solver. LongerSolution puts full turns of one square before the shortest list and lets
 * Replay confirm that the result still counts as a solve. Failures are thrown as runtime_error.
 */
#include "services/testkit/level_solutions.h"

#include <stdexcept>

#include "services/levels/replay.h"
#include "tools/level_editor/solver.h"

namespace qv::services::testkit {

namespace {

// Code 0 is a cell without a colour; the others are one above their DotColor, so code 1 becomes
// DotColor 0.
std::optional<DotColor> ColorOfCode(std::uint8_t code) {
    return code == 0 ? std::nullopt : std::optional<DotColor>(static_cast<DotColor>(code - 1));
}

editor::BoardState StateOf(const LevelBoard& level) {
    editor::BoardState state;
    state.width = level.start.width();
    state.height = level.start.height();
    // Both lists grow in the same visit, so one index means the same cell in each.
    level.start.ForEachCell([&](int i, int j) {
        state.moving.push_back(ColorOfCode(level.start.at(i, j)));
        state.squares.push_back(ColorOfCode(level.squares.at(i, j)));
    });
    return state;
}

}  // namespace

LevelCatalog LoadCatalog(const std::string& contentDir) {
    std::string error;
    std::optional<LevelCatalog> loaded = LevelCatalog::Load(contentDir, error);
    if (!loaded) throw std::runtime_error(error);
    return std::move(*loaded);
}

Moves Solution(const LevelBoard& level) {
    const editor::SolveResult solved = editor::FewestMoves(StateOf(level));
    if (!solved.solved) throw std::runtime_error(level.file + ": no solution: " + solved.why);
    return {solved.moves.begin(), solved.moves.end()};
}

Moves LongerSolution(const LevelBoard& level, int extra) {
    const Moves shortest = Solution(level);
    if (extra == 0) return shortest;
    // A square whose turns on the start never solve the board: the game would end the level there.
    for (int i = 0; i + 1 < level.start.width(); ++i)
        for (int j = 0; j + 1 < level.start.height(); ++j) {
            // With `extra` 2 this is eight turns of the square, then the shortest solution.
            Moves moves(static_cast<std::size_t>(4 * extra), board::Cell{i, j});
            moves.insert(moves.end(), shortest.begin(), shortest.end());
            if (Replay(level, moves).solved) return moves;
        }
    throw std::runtime_error(level.file + ": no square turns round without solving the board");
}

}  // namespace qv::services::testkit
