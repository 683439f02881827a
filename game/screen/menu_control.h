// A control of the menu panel besides the buttons of the screen's own touch rows (the level
// list's, the settings page's). It reads no input itself: it joins the screen's menu controls when
// it first shows, and the screen offers it a fresh press that lands on the open panel between its
// own buttons. A page over the menu, which takes the input, so keeps it from these controls as
// from everything else beneath it.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "game/screen/live_links.h"

namespace qv {

class MenuControl {
public:
    // A fresh press at `screen` (screen pixels, as the input gives them) on the open panel; true
    // when it was this control's.
    virtual bool Press(Vec2 screen) = 0;

protected:
    ~MenuControl() = default;
};

class MenuControls {
public:
    void Add(Component& component, MenuControl& control) { controls_.Add(component, &control); }
    // Offers the press to each control still shown, in the order they joined, until one takes it.
    bool Press(Vec2 screen);
    // Whether a press at `screen` would land on a control still shown: each takes the presses on
    // its own rectangle.
    bool Holds(Vec2 screen);

private:
    LiveLinks controls_;
};

// Adds the control to the running screen's menu; nothing without a screen.
void JoinMenu(Component& component, MenuControl& control);

}  // namespace qv
