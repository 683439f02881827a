// Makes the screen's components, the tutorial and the end-of-levels page known to scene files.
#pragma once

namespace qv {

class ComponentRegistry;

// UIManager, LeaderboardManager, Tutorial, NoMoreLevelsPage.
void RegisterScreenComponents(ComponentRegistry& registry);

}  // namespace qv
