// The chapters of the level list: the name of the chapter each level opens, as the level's file
// says it, before any level is loaded. The content loader, which knows where the levels' files are,
// gives the source; with none, no level opens a chapter.
#pragma once

#include <functional>
#include <string>

namespace qv {

// The chapter the level at `buildIndex` opens, or "" when it opens none.
using LevelChapterSource = std::function<std::string(int buildIndex)>;

class LevelChapters {
public:
    LevelChapters() = delete;
    static void SetSource(LevelChapterSource source);
    static std::string Of(int buildIndex);
};

}  // namespace qv
