#include "game/screen/settings_button.h"

#include "engine/world.h"
#include "game/dots/skin_roles.h"
#include "game/screen/fresh_press.h"
#include "game/screen/ui_elements.h"
#include "game/screen/settings_page.h"

namespace qv {

// Runs only while the menu shows, so a skin changed with the menu closed is taken on opening it.
void SettingsButton::OnFrame() { SetRgb(Logo, SkinRoleColor(SkinRole::Logo)); }

void SettingsButton::OnCreate() { JoinMenu(*this, *this); }

bool SettingsButton::Press(Vec2 screen) {
    if (!ElementContains(Ref<Object>(&object()), screen)) return false;
    SettingsPage::Show(world());
    return true;
}

}  // namespace qv
