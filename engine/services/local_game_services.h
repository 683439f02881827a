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

#include "engine/game_services.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace qv {

class KeyValueStore;
class Object;
class World;
struct Input;

class LocalGameServices : public GameServicesClient {
public:
    // Store keys of the client's own, beside the game's.
    static constexpr const char* BestScoreKeyPrefix = "Quorvel.Services.Best.";

    // Which score ranks first on every leaderboard.
    enum class Order { LowerIsBetter, HigherIsBetter };

    explicit LocalGameServices(KeyValueStore& store, Order order = Order::LowerIsBetter);

    // The world whose frame loop receives the completions and draws the leaderboard screen. Until it
    // is set, completions are dropped.
    void Bind(World& world) { world_ = &world; }

    bool failSignIn = false;
    bool failScoreReport = false;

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

    // The best score kept for a leaderboard, if any.
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
    // The leaderboard whose screen is showing, if any.
    std::optional<std::string> ShownLeaderboard() const;
    // Lines of the client's own trace, kept while its debug log is enabled.
    const DebugLog& trace() const { return trace_; }

    // The frontend calls this before every frame. While the leaderboard screen shows it takes the
    // frame's input, as a platform's screen over the game would, and closes on a tap that began
    // over it, a click, or the Escape key. Returns true when it took the input.
    bool TakeInput(Input& input);

private:
    void Trace(const std::string& line);
    void Complete(const std::function<void(bool)>& done, bool success);
    bool Ready() const { return initialized_ && active_; }
    void CloseLeaderboard();

    KeyValueStore& store_;
    Order order_;
    World* world_ = nullptr;
    bool debugLog_ = false;
    bool initialized_ = false;
    bool active_ = false;
    bool signedIn_ = false;
    DebugLog trace_;

    struct Overlay {
        std::string leaderboardId;
        Ref<Object> root;
        bool sawRelease = false;  // the pointer was up once since the screen opened
        bool pressed = false;     // a press that began over the screen is held
    };
    std::optional<Overlay> overlay_;
};

}  // namespace qv
