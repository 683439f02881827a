// What the game-services clients of our own share: the game draws their leaderboard screen as a page
// (DrawnLeaderboard), and their completions arrive on the frame loop (World::Post), as a platform's
// would. A frontend binds one to its world and calls Poll before every frame.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/game_services.h"
#include "engine/services/leaderboard_screen.h"
#include "engine/world.h"

namespace qv {

class DrawnGameServices : public GameServicesClient {
public:
    // The world whose frame loop receives the completions and draws the leaderboard screen. Until it
    // is set, completions are dropped.
    void Bind(World& world) { world_ = &world; }

    // Answers that came in since the last frame are handled; a client with nothing outside the
    // game has none.
    virtual void Poll() {}
    // The leaderboard whose screen is showing, if any.
    std::optional<std::string> ShownLeaderboard() const { return screen_.Shown(); }
    const LeaderboardScreen& screen() const { return screen_; }
    LeaderboardScreen& screen() { return screen_; }
    const LeaderboardScreen* DrawnLeaderboard() const override { return &screen_; }
    void CloseLeaderboard() override { screen_.Close(); }
    void NameLeaderboard(const std::string& leaderboardId, const std::string& title) override {
        screen_.Name(leaderboardId, title);
    }

protected:
    void Complete(const std::function<void(bool)>& done, bool success) {
        if (!done || !world_) return;
        world_->Post([done, success] { done(success); });
    }

    World* world_ = nullptr;
    LeaderboardScreen screen_;
};

}  // namespace qv
