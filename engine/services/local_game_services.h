// A game-services client of our own that needs no network: the local player signs in on this device,
// each leaderboard keeps the player's best score in the key-value store, and the leaderboard screen
// is an overlay drawn by the game. Completions arrive on the frame loop (World::Post), one frame
// after the call, as a platform's would. Sign-in and score reports can be made to fail, for tests
// and for replays that exercise the failure paths.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/services/drawn_game_services.h"

namespace qv {

class KeyValueStore;

class LocalGameServices : public DrawnGameServices {
public:
    // Store keys of the client's own, beside the game's.
    static constexpr const char* BestScoreKeyPrefix = "Quorvel.Services.Best.";

    // Which score ranks first on every leaderboard.
    enum class Order { LowerIsBetter, HigherIsBetter };

    explicit LocalGameServices(KeyValueStore& store, Order order = Order::LowerIsBetter);

    bool failSignIn = false;
    bool failScoreReport = false;
    // Where the moves of each new best go, if anywhere: this client takes scores on trust, but a
    // server that replays them may be played with later.
    std::function<void(const std::string& leaderboardId, std::int64_t score, const ScoreMoves& moves)> keepSolution;

    // GameServicesClient
    void EnableDebugLog(bool enabled) override { debugLog_ = enabled; }
    void Initialize(const GameServicesConfig& config) override;
    void Activate() override;
    void Authenticate(std::function<void(bool success)> done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void SignOut() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool success)> done) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void KeepSolution(const std::string& leaderboardId, std::int64_t score, const ScoreMoves& moves) override {
        if (keepSolution) keepSolution(leaderboardId, score, moves);
    }

    // The best score kept for a leaderboard, if any.
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
    // Lines of the client's own trace, kept while its debug log is enabled.
    const DebugLog& trace() const { return trace_; }

private:
    void Trace(const std::string& line);
    bool Ready() const { return initialized_ && active_; }

    KeyValueStore& store_;
    Order order_;
    bool debugLog_ = false;
    bool initialized_ = false;
    bool active_ = false;
    bool signedIn_ = false;
    DebugLog trace_;
};

}  // namespace qv
