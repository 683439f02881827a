#include "game/screen/level_list_rule.h"

#include <algorithm>
#include <string>

#include "game/progress/game_status_storage.h"
#include "game/progress/level_pars.h"
#include "game/progress/level_records.h"
#include "game/progress/puzzle_load_manager.h"
#include "game/screen/level_list_chapters.h"

namespace qv {

bool ReachableFromList(int level, std::int32_t lastFinished, int currentLevel, int lastLevel) {
    // The range test comes first, so even the current level is refused when it lies outside the
    // list.
    if (level < PuzzleLoadManager::MinLevelId || level > lastLevel) return false;
    // The first level is always open: the arrows lead back to it from anywhere.
    if (level == PuzzleLoadManager::MinLevelId || level == currentLevel) return true;
    // With 4 last finished, level 5 opens and 6 does not; widening before the addition keeps the
    // largest stored value from overflowing.
    return static_cast<std::int64_t>(level) <= static_cast<std::int64_t>(lastFinished) + 1;
}

std::vector<LevelStanding> ReadLevelStandings(int lastLevel, int currentLevel, const std::string& openingChapter) {
    const std::int32_t finished = GameStatusStorage::getInt(GameStatusStorage::LastFinishedPuzzleKey);
    std::vector<LevelStanding> standings;
    for (int index = PuzzleLoadManager::MinLevelId; index <= lastLevel; ++index) {
        LevelStanding level;
        level.buildIndex = index;
        level.number = index + 1 - PuzzleLoadManager::MinLevelId;
        const auto par = LevelPars::Of(index);
        // A best of an earlier start of the level is not shown; a damaged store's negative one neither.
        level.best = LevelRecords::Best(index, {par ? par->leaderboard : "", ""}, par, nullptr);
        level.solved = level.best > 0 || index <= finished;
        level.reachable = ReachableFromList(index, finished, currentLevel, lastLevel);
        level.current = index == currentLevel;
        if (par) {
            level.par = par->moves;
            level.parProved = par->proved;
        }
        level.chapter = LevelChapters::Of(index);
        standings.push_back(level);
    }
    // The first levels, written before chapters were, belong to the chapter that opens the list.
    const bool chaptered = std::any_of(standings.begin(), standings.end(), [](const auto& l) { return !l.chapter.empty(); });
    if (chaptered && standings.front().chapter.empty()) standings.front().chapter = openingChapter;
    return standings;
}

}  // namespace qv
