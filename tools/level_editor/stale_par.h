// A level's recorded par belongs to the start it was measured from. The start is made from the
// authored layers, the seed and the cells that must start unmatched: an edit that changes any of
// them makes another start, for which the old par would tell the player something false.
#pragma once

#include <string>
#include <vector>

#include "tools/level_editor/board_state.h"
#include "tools/level_editor/level_session.h"

namespace qv::editor {

struct StartInputs {
    BoardState authored;
    int seed = 0;
    std::vector<Cell> unmatched;
    bool operator==(const StartInputs&) const = default;
};

StartInputs StartInputsOf(const LevelSession& session);

// Drops the recorded par when the start's inputs are no longer `before`. Returns what to tell the
// author, or "" when the par stands (or none was recorded).
std::string DropStalePar(LevelSession& session, const StartInputs& before);

}  // namespace qv::editor
