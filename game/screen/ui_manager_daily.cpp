// The day's puzzle on the screen: opened from the menu in place of the level, titled with its
// date, its best kept by day (DailyRecord), and left by the arrow back to the level.
#include "engine/game_services.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/progress/daily_record.h"
#include "game/progress/level_records.h"
#include "game/progress/puzzle_load_manager.h"
#include "game/screen/tutorial.h"
#include "game/screen/ui_manager.h"

namespace qv {

// A level's best only when it was made on this start (LevelRecords); the day's by its date.
int UIManager::LoadedBest(const PuzzleMaker& puzzle) const {
    if (level.daily) return DailyRecord::Best(*level.daily);
    const std::optional<LevelPar> par =
        puzzle.par > 0 ? std::optional<LevelPar>({puzzle.par, puzzle.parProved, puzzle.leaderboard}) : std::nullopt;
    return LevelRecords::Best(level.currentLevel, {level.leaderboard, level.startPrint}, par, &world().log());
}

void UIManager::RecordBest(int moves) {
    if (level.daily)
        DailyRecord::RecordSolve(*level.daily, moves);
    else
        LevelRecords::KeepBest(level.currentLevel, moves, {level.leaderboard, level.startPrint});
}

void UIManager::NameDailyBoard(const PuzzleMaker& puzzle) {
    if (GameServicesClient* services = Services(); services && !puzzle.leaderboard.empty())
        services->NameLeaderboard(puzzle.leaderboard, "Daily " + daily::FormatDate(*level.daily));
}

void UIManager::LoadDailyPuzzle() {
    const PuzzleMaker* board = level.puzzleMaker.get();
    if (!board || level.ignorePlayerInteractions) return;
    StartLeavingLevel();
    StartRoutine(LeaveForDailyCo(pace.timeToChangeLevel));
}

Routine UIManager::LeaveForDailyCo(float wait) {
    PuzzleMaker* board = level.puzzleMaker.get();
    if (!board) co_return;
    level.ignorePlayerInteractions = true;
    board->SetMovingDotsTransparencyTarget(0, 1 / wait, false);
    SetPuzzleSolvedUIelementsTransparencyTarget(0, 1 / wait, false);
    if (Tutorial* tutorial = CurrentTutorial()) tutorial->SetTextsTransparent(wait);
    co_await Wait{wait};
    if (PuzzleLoadManager* loader = PuzzleLoadManager::Instance.get()) loader->LoadDaily(DailyRecord::Today());
}

}  // namespace qv
