// Reaches the screen's private request flags and state, for tests that set up a case directly.
#pragma once

#include "game/screen/ui_manager.h"

namespace qv {

class UIManagerTestAccess {
public:
    explicit UIManagerTestAccess(UIManager& screen) : s(screen) {}
    bool& loginRequest() { return s.leaderboardLogButtonPressed; }
    bool& skinRequest() { return s.colorsStyleButtonPressed; }
    bool& resetRequest() { return s.resetPuzzleButtonPressed; }
    bool& undoRequest() { return s.undoButtonPressed; }
    bool& ignoreInput() { return s.ignorePlayerInteractions; }

private:
    UIManager& s;
};

}  // namespace qv
