/*
 * Holds the program's one maker in a function-local static, built on first use and empty until
 * set.
 */
#include "game/progress/level_scene_maker.h"

namespace qv {

namespace {
LevelSceneMaker& Maker() {
    static LevelSceneMaker maker;
    return maker;
}
}  // namespace

void SetLevelSceneMaker(LevelSceneMaker maker) { Maker() = std::move(maker); }
const LevelSceneMaker& GetLevelSceneMaker() { return Maker(); }

}  // namespace qv
