#include "game/screen/screen_components.h"

#include "content/component_registry.h"
#include "game/progress/no_more_levels_page.h"
#include "game/screen/leaderboard_manager.h"
#include "game/screen/screen_rules.h"
#include "game/screen/tutorial.h"
#include "game/screen/ui_manager.h"

namespace qv {

void RegisterScreenComponents(ComponentRegistry& registry) {
    registry.Register<UIManager>("UIManager");
    registry.Register<LeaderboardManager>("LeaderboardManager");
    registry.Register<Tutorial>("Tutorial");
    registry.Register<NoMoreLevelsPage>("NoMoreLevelsPage");
    registry.AddSceneValidator([](const SceneCandidate& scene) { return ValidateScreenScene(scene.roots); });
}

}  // namespace qv
