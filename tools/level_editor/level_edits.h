// The author's touches on an open level: recolouring a cell's dots, holes and filling them, and
// the board's settings. Each refuses what would leave the level broken and says why.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/dots/dot_color.h"
#include "tools/level_editor/level_cells.h"
#include "tools/level_editor/level_session.h"

namespace qv::editor {

enum class Layer { Moving, Square, Both };

// Throws LevelError for anything but "moving", "square" or "both".
Layer ParseLayer(const std::string& name);

// Gives the cell's dots of `layer` the colour; the dots show it from the next editor frame on.
// Returns a warning when the cell's two dots now differ (the level no longer starts from a solved
// arrangement), else "".
std::string Paint(LevelSession& session, Cell cell, DotColor color, Layer layer);

// Removes both dots of the cell, and the cell from the seed search's list.
void MakeHole(LevelSession& session, Cell cell);

// Puts a moving and a square dot of `color` on a hole, copied from the board's templates when it
// has them.
void FillHole(LevelSession& session, Cell cell, DotColor color);

struct SettingsChange {
    std::optional<int> seed;
    std::optional<std::string> leaderboard;
    std::optional<std::vector<Cell>> unmatched;  // cells that must start unmatched; empty clears
    std::optional<bool> findSeed;
    // A par measured elsewhere, as make_levels.sh replays the one a level's seed was chosen for.
    std::optional<int> par;
    std::optional<bool> parProved;
    std::optional<std::vector<Cell>> solution;  // par's way, the squares in order; empty clears
    std::optional<std::string> chapter;          // the chapter the level opens; empty: none
};

// Throws LevelError, changing nothing, when a value cannot be used.
void ChangeSettings(LevelSession& session, const SettingsChange& change);

// Squares as the board stores a way of them: column and row pairs, one after another.
std::vector<int> FlatSquares(const std::vector<Cell>& squares);

// The cells of the seed search's list, in its order.
std::vector<Cell> UnmatchedCells(const LevelSession& session);

}  // namespace qv::editor
