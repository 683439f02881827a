// New levels and new sizes, made as an author makes them in the engine's editor: a board with
// its two dot templates, whose own frame routine builds the lattice when its size is set and
// colours it in one of its patterns on request.
#pragma once

#include <memory>
#include <string>

#include "tools/level_editor/level_session.h"

namespace qv::editor {

inline constexpr int kMinSide = 2;  // the board builds no lattice below two columns or rows

// A `width` x `height` level in the pattern of `colors` colours (2 to 6), solved, seed 0, no
// leaderboard. Throws LevelError for a size or a number of colours the board cannot build.
std::unique_ptr<LevelSession> CreateLevel(int width, int height, int colors, const std::string& file);

// Gives an open level a new size: the board replaces every dot by a fresh lattice coloured in the
// pattern of `colors` colours. Cells listed for the seed search go with the old dots.
void ResizeLevel(LevelSession& session, int width, int height, int colors);

}  // namespace qv::editor
