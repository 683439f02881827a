/*
 * Keeps one process-wide chapter source, replaced by SetSource and asked by Of on each call; an
 * unset source yields an empty name.
 */
#include "game/screen/level_list_chapters.h"

#include <utility>

namespace qv {
namespace {

LevelChapterSource& Source() {
    static LevelChapterSource source;
    return source;
}

}  // namespace

void LevelChapters::SetSource(LevelChapterSource source) { Source() = std::move(source); }

std::string LevelChapters::Of(int buildIndex) {
    const LevelChapterSource& source = Source();
    return source ? source(buildIndex) : std::string();
}

}  // namespace qv
