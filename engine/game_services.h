// Client of a game-services platform: sign-in and leaderboards. Completions are delivered on the
// frame loop.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

struct GameServicesConfig {};
class LeaderboardScreen;

// The moves that made a score, in order: the lower-left cell (i, j) of each turned square.
using ScoreMoves = std::vector<std::array<int, 2>>;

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
    // The name a player knows the board by ("Level 5"), for a client that draws its own screen; a
    // platform's screen takes its boards' names from the platform.
    virtual void NameLeaderboard(const std::string& leaderboardId, const std::string& title) {
        (void)leaderboardId, (void)title;
    }

    // What a client that draws its own leaderboard screen shows on it, for the game to draw as a
    // page; a platform's client draws its own and answers null.
    virtual const LeaderboardScreen* DrawnLeaderboard() const { return nullptr; }
    // The player closed the drawn leaderboard.
    virtual void CloseLeaderboard() {}

    // The platform the status line names ("Google Play: logged in"), and what it says to a player
    // who asks for a leaderboard signed out. A client of our own server names that server instead.
    static constexpr const char* kPlatformName = "Google Play";
    virtual std::string PlatformName() const { return kPlatformName; }
    virtual std::string SignInRequest() const { return "Please log in to " + PlatformName(); }

    // Players' names, for a client whose server keeps them. The player's name as others see it and
    // the server's id for the player, both empty while there is none.
    virtual std::string PlayerName() const { return ""; }
    virtual std::string PlayerId() const { return ""; }
    // Whether the player was just made and has not been asked for a name yet; NameAsked says they
    // have been (they chose one or kept the default).
    virtual bool AsksForName() const { return false; }
    virtual void NameAsked() {}
    // Asks the server to show the player as `name`. `done` gets "" once the server took it, or the
    // words of the refusal (the server's own when it gave any).
    virtual void ChangeName(const std::string& name, std::function<void(const std::string& refusal)> done) {
        (void)name;
        done("Names are kept only when playing online");
    }

    // The moves of a new best, signed in or not, before it is reported: a client whose server
    // replays every score keeps them, to send with the report of that score, now or later. A
    // client that takes a score on trust has no use for them.
    virtual void KeepSolution(const std::string& leaderboardId, std::int64_t score, const ScoreMoves& moves) {
        (void)leaderboardId, (void)score, (void)moves;
    }
};

}  // namespace qv
