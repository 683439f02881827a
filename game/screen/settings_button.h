// The menu's way to the settings page: a fresh press on its rectangle while the menu shows opens
// the page (the screen's own dispatch takes the same press as one on the open menu, which keeps
// it open). Its logo takes the skin's logo colour, as the menu's other logos do.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/screen/fresh_press.h"

namespace qv {

class SettingsButton : public ComponentOf<SettingsButton> {
public:
    Ref<UIImage> Logo;

    void OnFrame() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("Logo", Logo);
    }

private:
    FreshPress press;
};

}  // namespace qv
