// The menu's way to the settings page: a fresh press on its rectangle, which the screen offers it
// from its open panel, opens the page. Its logo takes the skin's logo colour, as the menu's other
// logos do.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/screen/menu_control.h"

namespace qv {

class SettingsButton : public ComponentOf<SettingsButton>, public MenuControl {
public:
    Ref<UIImage> Logo;

    void OnFrame() override;
    void OnCreate() override;
    bool Press(Vec2 screen) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("Logo", Logo);
    }
};

}  // namespace qv
