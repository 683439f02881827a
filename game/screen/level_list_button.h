// The menu's way to the level list: a press that begins on the control opens the page, as the
// menu's other buttons act on a press. The screen offers it the presses on its open panel.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "game/screen/menu_control.h"

namespace qv {

class LevelListButton : public ComponentOf<LevelListButton>, public MenuControl {
public:
    Ref<Object> Screen;  // hidden while the page shows: the main scene's canvas

    void OnCreate() override;
    bool Press(Vec2 screen) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("Screen", Screen);
    }
};

}  // namespace qv
