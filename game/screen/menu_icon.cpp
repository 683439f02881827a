#include "game/screen/menu_icon.h"

#include "game/dots/game_colors.h"
#include "game/screen/ui_elements.h"

namespace qv {

void MenuIcon::OnFrame() { SetRgb(Logo, GameColors::GetLogoColor()); }

}  // namespace qv
