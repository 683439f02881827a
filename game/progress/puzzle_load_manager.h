// The level loader: decides which level scene stands beside the main scene. It resumes the level
// played last, removes the previous level by destroying its root (tagged "Puzzle"), and past the
// last level shows the end-of-levels page instead.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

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

    template <class V>
    void VisitFields(V& /*visit*/) {}

private:
    void RepairStoredProgress(int level, int finished) const;

    Ref<Object> puzzle;  // the root found in the last LoadLevel, destroyed at once
};

}  // namespace qv
