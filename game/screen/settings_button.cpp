#include "game/screen/settings_button.h"

#include "engine/world.h"
#include "game/screen/settings_page.h"

namespace qv {

void SettingsButton::OnFrame() {
    const std::optional<Vec2> point = press.Take(world().input());
    if (point && !SettingsPage::Open(world()) && ElementContains(Ref<Object>(&object()), *point)) SettingsPage::Show(world());
}

}  // namespace qv
