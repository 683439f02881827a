#include "game/progress/puzzle_load_manager.h"

#include <algorithm>
#include <cstdint>

#include "engine/world.h"
#include "game/daily/daily_rule.h"
#include "game/progress/daily_record.h"
#include "game/progress/game_status_storage.h"

namespace qv {

Ref<PuzzleLoadManager> PuzzleLoadManager::Instance;

void PuzzleLoadManager::OnCreate() {
    Instance = this;
    const int level = GameStatusStorage::getInt(GameStatusStorage::LastPlayedPuzzleKey);
    const int finished = GameStatusStorage::getInt(GameStatusStorage::LastFinishedPuzzleKey);
    RepairStoredProgress(level, finished);
    // The day's puzzle comes back if it was on screen when the game last ran, and it is still that day.
    const daily::DailyDate today = DailyRecord::Today();
    if (GameStatusStorage::getString(GameStatusStorage::DailyInPlayKey) == daily::LeaderboardOf(today))
        return LoadDaily(today);
    LoadLevel(std::max(MinLevelId, level));  // a first run reads 0 and starts at the first level
}

// A level more than one past the finished one cannot be reached in play; count the ones before it
// as finished. Compared in 64 bits: the store may hold any 32-bit value.
void PuzzleLoadManager::RepairStoredProgress(int level, int finished) const {
    if (static_cast<std::int64_t>(level) > static_cast<std::int64_t>(finished) + 1 && level != MinLevelId)
        GameStatusStorage::SetInt(GameStatusStorage::LastFinishedPuzzleKey, level - 1);
}

void PuzzleLoadManager::LoadLevel(int level) {
    World& w = world();
    puzzle = w.FindWithTag("Puzzle");
    if (Object* current = puzzle.get()) w.Destroy(*current);
    // Below the first level stand the main scene and the end page, which are no levels: never load
    // the main scene a second time nor record the end page as played.
    level = std::max(level, MinLevelId);
    if (level > w.sceneCount() - 1) {
        w.LoadSceneAdditive(NoMoreLevelsLevelId);
        return;  // the last level actually played stays stored, for the next start
    }
    w.LoadSceneAdditive(level);
    // Written now: the new level's board reads it when it starts in the next frame.
    GameStatusStorage::SetInt(GameStatusStorage::LastPlayedPuzzleKey, level);
}

}  // namespace qv
