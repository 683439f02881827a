/*
 * Repaints its picture every frame, so a skin change needs no notification.
 */
#include "game/screen/menu_icon.h"

#include "game/dots/skin_roles.h"
#include "game/screen/ui_elements.h"

namespace qv {

void MenuIcon::OnFrame() { SetRgb(Logo, SkinRoleColor(SkinRole::Logo)); }

}  // namespace qv
