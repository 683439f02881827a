// Client of a game-services platform: sign-in and leaderboards. Completions are delivered on the
// frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

struct GameServicesConfig {};

class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;

    virtual void EnableDebugLog(bool enabled) = 0;
    virtual void Initialize(const GameServicesConfig& config) = 0;
    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};

}  // namespace qv
