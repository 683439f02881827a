// Prepares the game-services client once, when the main scene starts.
#pragma once

#include "engine/component.h"

namespace qv {

class LeaderboardManager : public ComponentOf<LeaderboardManager> {
public:
    void OnCreate() override;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace qv
