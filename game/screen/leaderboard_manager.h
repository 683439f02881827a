// Prepares the game-services client once, when the main scene starts, and opens the leaderboard
// page whenever a client of our own shows a board.
#pragma once

#include "engine/component.h"
#include "game/screen/leaderboard_page.h"

namespace qv {

class LeaderboardManager : public ComponentOf<LeaderboardManager> {
public:
    void OnCreate() override;
    void OnFrame() override;

    template <class V>
    void VisitFields(V&) {}

private:
    LeaderboardAsk ask;
};

}  // namespace qv
