// The menu panel as a page: while it shows it is the top page (unless a page opened from it
// stands over it) and takes the frame's input, which it reads through the play screen's touch and
// key rows, where each row says whether it answers under the open menu. So a page over the menu
// keeps every touch and key from it as from the board, and Escape closes the top page alone. It is
// on the panel's object in the main scene, and joins the screen's stack the first time the menu
// opens; the stack passes over it while the panel is hidden.
#pragma once

#include "engine/component.h"
#include "game/screen/page_stack.h"

namespace qv {

class MenuPage : public ComponentOf<MenuPage>, public Page {
public:
    void OnCreate() override;
    void TakeInput(Input& input) override;
    bool Clickable(Vec2 screen) const override;
    // The menu hands its touches to the screen, which marks a touch spent itself when the menu closes.
    bool KeepsHeldTouch() const override { return false; }

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace qv
