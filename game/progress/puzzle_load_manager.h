// The level loader: decides which level scene stands beside the main scene. It resumes the level
// played last, removes the previous level by destroying its root (tagged "Puzzle"), and past the
// last level shows the end-of-levels page instead.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/daily/daily_date.h"

namespace qv {

class PuzzleLoadManager : public ComponentOf<PuzzleLoadManager> {
public:
    static constexpr int MinLevelId = 3;           // build index of the first level
    static constexpr int NoMoreLevelsLevelId = 2;  // build index of the end-of-levels page
    static Ref<PuzzleLoadManager> Instance;

    // Start-up: mends stored progress that disagrees, then loads the last played level.
    void OnCreate() override;
    // Replaces the level (or end page) beside the main scene by the scene of build index `level`.
    // The load completes at the start of the next frame.
    void LoadLevel(int level);

    // Replaces the level by the puzzle of `day` once its par is proved (off the frame loop); the
    // level last played stays stored, for the way back. daily_load.cpp.
    void LoadDaily(daily::DailyDate day);
    // Whether `board` (a level's object) is the day's puzzle rather than a level of the list.
    static bool IsDaily(const Object& board);

    template <class V>
    void VisitFields(V& /*visit*/) {}

private:
    Routine ProveAndLoadDaily(daily::DailyDate day);

    void RepairStoredProgress(int level, int finished) const;

    Ref<Object> puzzle;  // the root found in the last LoadLevel, destroyed at once
    RoutineHandle dailyLoad;
};

}  // namespace qv
