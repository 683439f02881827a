#include "game/screen/menu_control.h"

#include "engine/object.h"
#include "game/screen/ui_manager.h"

namespace qv {

bool MenuControls::Press(Vec2 screen) {
    const std::size_t n = controls_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Component* component = controls_.componentAt(k);
        if (component->object().activeInHierarchy() && static_cast<MenuControl*>(controls_.at(k))->Press(screen)) return true;
    }
    return false;
}

void JoinMenu(Component& component, MenuControl& control) {
    if (UIManager* screen = UIManager::Instance.get()) screen->MenuControlsOf().Add(component, control);
}

}  // namespace qv
