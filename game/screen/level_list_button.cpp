/*
 * Joins the menu on creation, then opens the level list for a press within its rectangle and
 * refuses other presses by returning false.
 */
#include "game/screen/level_list_button.h"

#include "engine/ui.h"
#include "engine/world.h"
#include "game/screen/level_list_page.h"
#include "game/screen/pointer_track.h"

namespace qv {

void LevelListButton::OnCreate() { JoinMenu(*this, *this); }

bool LevelListButton::Press(Vec2 screen) {
    const auto* rect = object().GetComponent<RectTransform>();
    if (!rect || !ScreenRectHolds(*rect, screen)) return false;
    LevelListPage::Open(world(), Screen.get());
    return true;
}

}  // namespace qv
