#include "game/screen/settings_button.h"

#include "engine/world.h"
#include "game/dots/skin_roles.h"
#include "game/screen/ui_elements.h"
#include "game/screen/settings_page.h"

namespace qv {

// Runs only while the menu shows, so a skin changed with the menu closed is taken on opening it.
void SettingsButton::OnFrame() {
    SetRgb(Logo, SkinRoleColor(SkinRole::Logo));
    const std::optional<Vec2> point = press.Take(world().input());
    if (point && !SettingsPage::Open(world()) && ElementContains(Ref<Object>(&object()), *point)) SettingsPage::Show(world());
}

}  // namespace qv
