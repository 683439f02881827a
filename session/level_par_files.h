// The levels' pars and chapters read from their files, for the level list: each file is read when
// a level's par or chapter is first asked for, and remembered. A file that cannot be read, or
// holds no par, gives none; the level itself is refused, with its message, only if it is played.
#pragma once

#include <string>
#include <vector>

#include "game/progress/level_pars.h"
#include "game/screen/level_list_chapters.h"

namespace qv {

// `files` by build index, as the build list names them (empty where a scene has no file).
LevelParSource LevelParsFromFiles(std::vector<std::string> files);

// The pars and the chapters the levels open, from one reading of each file.
struct LevelFileSources {
    LevelParSource pars;
    LevelChapterSource chapters;
};
LevelFileSources LevelSourcesFromFiles(std::vector<std::string> files);

}  // namespace qv
