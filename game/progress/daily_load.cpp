// The day's puzzle loaded in place of the level: its par proved first, through the background
// search, then its level text read as a scene of its own (World::kMadeScene).

#include "engine/world.h"
#include "game/daily/daily_par_search.h"
#include "game/daily/daily_rule.h"
#include "game/progress/level_scene_maker.h"
#include "game/progress/puzzle_load_manager.h"

namespace qv {

bool PuzzleLoadManager::IsDaily(const Object& board) { return board.sceneIndex() == World::kMadeScene; }

void PuzzleLoadManager::LoadDaily(daily::DailyDate day) {
    if (dailyLoad) return;  // one proof at a time; the first asked for comes
    dailyLoad = StartRoutine(ProveAndLoadDaily(day));
}

Routine PuzzleLoadManager::ProveAndLoadDaily(daily::DailyDate day) {
    daily::DailyParSearch proof(daily::MakeDailyLevel(day));
    while (!proof.Poll()) co_await Wait{0};
    std::string error;
    const LevelSceneMaker& maker = GetLevelSceneMaker();
    SceneFactory scene = maker ? maker(daily::LevelText(*proof.Poll()), "daily " + daily::FormatDate(day), error) : SceneFactory();
    dailyLoad = {};
    if (!scene) {
        world().log().Log("Daily puzzle refused: " + (error.empty() ? std::string("no scene reader") : error));
        co_return;
    }
    World& w = world();
    puzzle = w.FindWithTag("Puzzle");
    if (Object* current = puzzle.get()) w.Destroy(*current);
    w.SetMadeScene(std::move(scene));
    w.LoadSceneAdditive(World::kMadeScene);
}

}  // namespace qv
