/*
 * Feeds its pointer tracker every frame and, in the Pressed phase alone, tests the point against
 * its own rectangle before opening the page.
 */
#include "game/screen/level_list_button.h"

#include "engine/ui.h"
#include "engine/world.h"
#include "game/screen/level_list_page.h"

namespace qv {

void LevelListButton::OnFrame() {
    if (pointer.Follow(world().input(), world().clock().frameCount()) != PointerTrack::Phase::Pressed) return;
    const auto* rect = object().GetComponent<RectTransform>();
    if (rect && ScreenRectHolds(*rect, pointer.at())) LevelListPage::Open(world(), Screen.get());
}

}  // namespace qv
