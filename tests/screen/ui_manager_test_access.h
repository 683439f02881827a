// Reaches the screen's private request flags and state, for tests that set up a case directly.
#pragma once

#include "game/screen/ui_manager.h"

namespace qv {

class UIManagerTestAccess {
public:
    explicit UIManagerTestAccess(UIManager& screen) : s(screen) {}
    bool& loginRequest() { return s.requests.leaderboardLogButtonPressed; }
    bool& skinRequest() { return s.requests.colorsStyleButtonPressed; }
    bool& resetRequest() { return s.requests.resetPuzzleButtonPressed; }
    bool& undoRequest() { return s.requests.undoButtonPressed; }
    bool& ignoreInput() { return s.level.ignorePlayerInteractions; }

private:
    UIManager& s;
};

}  // namespace qv
