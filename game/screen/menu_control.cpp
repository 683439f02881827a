#include "game/screen/menu_control.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui.h"
#include "game/screen/pointer_track.h"
#include "game/screen/ui_manager.h"

namespace qv {

void MenuControls::Add(Component& component, MenuControl& control) {
    std::erase_if(entries_, [&component](const Entry& e) { return !e.component || e.component.get() == &component; });
    entries_.push_back({Ref<Component>(&component), &control});
}

bool MenuControls::Press(Vec2 screen) {
    for (const Entry& e : entries_) {
        const Component* component = e.component.get();
        if (component && component->object().activeInHierarchy() && e.control->Press(screen)) return true;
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
    for (const Entry& e : entries_)
        if (const Component* component = e.component.get(); component && ShownAt(*component, screen)) return true;
    return false;
}

void JoinMenu(Component& component, MenuControl& control) {
    if (UIManager* screen = UIManager::Instance.get()) screen->MenuControlsOf().Add(component, control);
}

}  // namespace qv
