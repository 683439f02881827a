// The game services of a quorvel-services server: sign-in makes the player on the server the first
// time and keeps the token in the store, every best goes to the server with the moves that made it
// (the server replays them), and the leaderboard screen shows the server's board. Nothing waits on
// the network: requests go out through a transport and their answers come back on the frame loop.
// The game plays on offline: a player made once stays signed in, scores wait in the store until the
// server takes them, and the leaderboard screen shows the board fetched last, saying so.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/drawn_game_services.h"
#include "session/services_address.h"
#include "session/services_records.h"
#include "session/services_transport.h"

namespace qv {

class KeyValueStore;

class OnlineGameServices : public DrawnGameServices {
public:
    // The leaderboard screen's texts.
    static constexpr const char* kLoadingText = "Loading...";
    static constexpr const char* kOfflineNote = "Offline: the board as last seen";
    static constexpr const char* kOfflineEmptyText = "Offline: no board yet";
    static constexpr const char* kUnknownText = "No leaderboard";  // the server has no such board
    // Entries asked for at the top of a board.
    static constexpr int kTopEntries = static_cast<int>(LeaderboardScreen::kMostRows);
    // Seconds before a score the server did not answer is sent again; the wait doubles up to the last.
    static constexpr double kFirstRetrySeconds = 2, kLastRetrySeconds = 60;

    // A player who has never signed in or out is signed in at the game's start: a server given
    // is a wish to play online (see SignInAtStart).
    OnlineGameServices(KeyValueStore& store, ServicesAddress address, std::unique_ptr<ServicesTransport> transport);

    // GameServicesClient
    void EnableDebugLog(bool) override {}
    void Initialize(const GameServicesConfig& config) override;
    void Activate() override;
    void Authenticate(std::function<void(bool success)> done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void SignOut() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool success)> done) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void KeepSolution(const std::string& leaderboardId, std::int64_t score, const ScoreMoves& moves) override;
    // The status line names this server ("127.0.0.1:8080: logged in"), and says where to sign in.
    std::string PlatformName() const override { return address_.Shown(); }
    std::string SignInRequest() const override { return "Tap Sign in to play on " + address_.Shown(); }

    std::string PlayerName() const override { return identity_ ? identity_->name : ""; }
    std::string PlayerId() const override { return identity_ ? identity_->player : ""; }
    bool AsksForName() const override { return identity_ && records_.AsksName(identity_->player); }
    void NameAsked() override { records_.AskName(""); }
    void ChangeName(const std::string& name, std::function<void(const std::string& refusal)> done) override;

    // DrawnGameServices: handles the answers that came in and sends a waiting score when it is time.
    void Poll() override;

    // See ServicesTransport::WaitForAnswers.
    bool WaitForAnswers(double seconds) { return transport_->WaitForAnswers(seconds); }
    std::string server() const { return address_.Base(); }
    // Solutions kept that the server has not taken yet.
    int UnsentScores() const;

private:
    static void SignInAtStart(KeyValueStore& store);
    bool Ready() const { return initialized_ && active_; }
    double Now() const;
    void SignInAnswered(const ServiceAnswer& answer);
    void SendSignIn();
    void FinishSignIn(bool success);
    void SendNextScore();
    void NameAnswered(const ServiceAnswer& answer, const std::function<void(const std::string&)>& done);
    void ScoreAnswered(const KeptSolution& sent, const ServiceAnswer& answer);
    void FinishReports(const std::string& submission, bool success);
    void WaitBeforeRetry();
    void BoardAnswered(const std::string& leaderboardId, const ServiceAnswer& answer);
    // The board kept for `leaderboardId` on screen, with a note when it is not fresh: the server
    // did not answer (`offline`), or has no such board (`unknown`).
    void ShowKeptBoard(const std::string& leaderboardId, bool offline, bool unknown = false);
    ServiceRequest Request(std::string method, std::string path, std::string body = {}) const;

    ServicesRecords records_;
    ServicesAddress address_;
    bool initialized_ = false;
    bool active_ = false;
    bool signedIn_ = false;
    std::optional<ServicesIdentity> identity_;
    std::vector<std::function<void(bool)>> signInsWaiting_;
    std::multimap<std::string, std::function<void(bool)>> reportsWaiting_;  // by submission id
    std::optional<std::string> sending_;  // the submission id on its way
    bool mayHaveUnsent_ = true;           // false once a look found every solution sent or refused
    double retryAt_ = 0;
    double retryDelay_ = kFirstRetrySeconds;
    bool renewedToken_ = false;  // a 401 made a new player, and the server has taken no score since
    // The name the player had chosen before a 401, for the new player to take; empty for none.
    std::string renewedName_;
    // Last, so that it goes first: no answer comes in once the client is gone.
    std::unique_ptr<ServicesTransport> transport_;
};

}  // namespace qv
