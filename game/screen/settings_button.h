// The menu's way to the settings page: a fresh press on its rectangle while the menu shows opens
// the page (the screen's own dispatch takes the same press as one on the open menu, which keeps
// it open).
#pragma once

#include "engine/component.h"
#include "game/screen/fresh_press.h"

namespace qv {

class SettingsButton : public ComponentOf<SettingsButton> {
public:
    void OnFrame() override;

    template <class V>
    void VisitFields(V& /*visit*/) {}

private:
    FreshPress press;
};

}  // namespace qv
