// The menu's way to the day's puzzle: its label names the day ("Daily 2027-01-05"), and a fresh
// press on its rectangle, which the screen offers it from its open panel, opens the puzzle in
// place of the level.
#pragma once

#include <string>

#include "engine/component.h"
#include "game/screen/menu_control.h"

namespace qv {

class DailyButton : public ComponentOf<DailyButton>, public MenuControl {
public:
    void OnCreate() override;
    // The label follows the day while the game runs past midnight.
    void OnFrame() override;
    bool Press(Vec2 screen) override;

    template <class V>
    void VisitFields(V& /*visit*/) {}

private:
    void ShowDay();
    std::string shown;
};

}  // namespace qv
