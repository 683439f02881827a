#include "game/screen/menu_control.h"

#include <algorithm>

#include "engine/object.h"
#include "game/screen/fresh_press.h"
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

bool MenuControls::Holds(Vec2 screen) const {
    return std::any_of(entries_.begin(), entries_.end(), [screen](const Entry& e) {
        Component* component = e.component.get();
        return component && ElementContains(Ref<Object>(&component->object()), screen);
    });
}

void JoinMenu(Component& component, MenuControl& control) {
    if (UIManager* screen = UIManager::Instance.get()) screen->MenuControlsOf().Add(component, control);
}

}  // namespace qv
