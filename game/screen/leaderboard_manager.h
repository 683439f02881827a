// Prepares the game-services client once, when the main scene starts, and opens the leaderboard
// page whenever a client of our own shows a board.
#pragma once

#include "engine/component.h"

namespace qv {

class LeaderboardManager : public ComponentOf<LeaderboardManager> {
public:
    void OnCreate() override;
    void OnFrame() override;

    template <class V>
    void VisitFields(V&) {}

private:
    unsigned askedFor = 0;  // the client's board revision the page was asked for last
};

}  // namespace qv
