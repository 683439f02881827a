/*
 * Passes a press on the menu panel to the controls that joined it, stopping at the first that
 * takes it. Press asks the control itself, while Holds only tests rectangles and so changes
 * nothing in the controls.
 */
#include "game/screen/menu_control.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "game/screen/pointer_track.h"
#include "game/screen/ui_manager.h"

namespace qv {

bool MenuControls::Press(Vec2 screen) {
    // Counting first also drops the links of destroyed components.
    const std::size_t n = controls_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Component* component = controls_.componentAt(k);
        // Add stored a MenuControl pointer as void*, so the cast back must name that same type.
        if (component->object().activeInHierarchy() && static_cast<MenuControl*>(controls_.at(k))->Press(screen)) return true;
    }
    return false;
}

namespace {

// A control takes the presses on its own rectangle, while it shows.
bool ShownAt(const Component& control, Vec2 screen) {
    const Object& o = control.object();
    const auto* rect = o.GetComponent<RectTransform>();
    return rect && o.activeInHierarchy() && ScreenRectHolds(*rect, screen);
}

}  // namespace

bool MenuControls::Holds(Vec2 screen) {
    const std::size_t n = controls_.size();
    for (std::size_t k = 0; k < n; ++k)
        if (const Component* component = controls_.componentAt(k); component && ShownAt(*component, screen)) return true;
    return false;
}

void JoinMenu(Component& component, MenuControl& control) {
    if (UIManager* screen = UIManager::Instance.get()) screen->MenuControlsOf().Add(component, control);
}

}  // namespace qv
