#include "session/online_game_services.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/store.h"
#include "game/progress/game_status_storage.h"
#include "session/services_board.h"
#include "session/services_messages.h"

namespace qv {
namespace {

bool Succeeded(const ServiceAnswer& answer) { return answer.status >= 200 && answer.status < 300; }

// Answers that say the score will never be taken as it is: sending it again would change nothing.
// A wrong token (401), too many requests (429), no such path (404: an address that names no
// server of ours, for now) and the server's own troubles are worth a retry.
bool RefusedForGood(const ServiceAnswer& answer) {
    for (const int retried : {401, 404, 408, 429})
        if (answer.status == retried) return false;
    return answer.status >= 400 && answer.status < 500;
}

// The contract's answer to a score it took. Anything else, even with a 200 (a captive portal's
// page, a proxy's, another server's), says nothing about whether the server has the score.
bool IsScoreTaken(const ServiceAnswer& answer) { return answer.status == 200 && messages::IsScoreAnswer(answer.body); }

std::string ScoreBody(const KeptSolution& solution) {
    return messages::ScoreRequest(solution.leaderboardId, solution.moves, solution.submission).dump();
}

}  // namespace

OnlineGameServices::OnlineGameServices(KeyValueStore& store, ServicesAddress address,
                                       std::unique_ptr<ServicesTransport> transport)
    : records_(store), address_(std::move(address)), transport_(std::move(transport)) {
    identity_ = records_.IdentityOn(address_.Key());
    SignInAtStart(store);
}

void OnlineGameServices::SignInAtStart(KeyValueStore& store) {
    // The screen signs in by itself at the start while the stored flag says the player signed in
    // last. A flag never written means no choice was made yet: with a server given, the first
    // start signs in rather than playing offline until the player finds the Sign in button. A
    // sign-out or a failed sign-in writes the flag, and from then on the player decides.
    if (!store.HasKey(GameStatusStorage::LoggedInGooglePlayKey)) store.SetInt(GameStatusStorage::LoggedInGooglePlayKey, 1);
}

double OnlineGameServices::Now() const { return world_ ? world_->clock().time() : 0.0; }

ServiceRequest OnlineGameServices::Request(std::string method, std::string path, std::string body) const {
    return {std::move(method), address_.prefix + path, std::move(body), identity_ ? identity_->token : std::string()};
}

void OnlineGameServices::Initialize(const GameServicesConfig&) { initialized_ = true; }

void OnlineGameServices::Activate() { active_ = true; }

void OnlineGameServices::Authenticate(std::function<void(bool success)> done) {
    if (!Ready()) return Complete(done, false);
    if (identity_) {
        // The player was made before: signed in at once, whether the server answers now or not.
        signedIn_ = true;
        Complete(done, true);
        retryAt_ = 0;
        return SendNextScore();
    }
    signInsWaiting_.push_back(std::move(done));
    if (signInsWaiting_.size() > 1) return;  // a sign-in is on its way; this one shares its answer
    SendSignIn();
}

void OnlineGameServices::SendSignIn() {
    const std::string body = renewedName_.empty() ? messages::kNamelessPlayerRequest : messages::PlayerRequest(renewedName_).dump();
    transport_->Send(Request("POST", "/v1/players", body), [this](const ServiceAnswer& answer) { SignInAnswered(answer); });
}

void OnlineGameServices::SignInAnswered(const ServiceAnswer& answer) {
    if ((answer.status == 409 || answer.status == 422) && !renewedName_.empty()) {
        // The name kept is another's now, or no longer allowed: a player with the default, then.
        renewedName_.clear();
        return SendSignIn();
    }
    const auto player = messages::ReadPlayerAnswer(answer.body);
    if (!Succeeded(answer) || !player) return FinishSignIn(false);
    ServicesIdentity identity{address_.Key(), player->player, player->name, player->token};
    records_.SetIdentity(identity);
    // A new player is asked what to call them, unless they keep the name they had chosen.
    records_.AskName(std::exchange(renewedName_, {}).empty() ? identity.player : "");
    identity_ = std::move(identity);
    FinishSignIn(true);
}

void OnlineGameServices::FinishSignIn(bool success) {
    if (success) signedIn_ = true;
    for (auto& done : std::exchange(signInsWaiting_, {})) Complete(done, success);
    if (success) {
        retryAt_ = 0;
        SendNextScore();
    }
}

void OnlineGameServices::SignOut() { signedIn_ = false; }

void OnlineGameServices::ChangeName(const std::string& name, std::function<void(const std::string& refusal)> done) {
    if (!Ready() || !signedIn_ || !identity_) return done("Sign in to choose a name");
    transport_->Send(Request("PATCH", "/v1/players/me", messages::RenameRequest(name).dump()),
                     [this, done = std::move(done)](const ServiceAnswer& answer) { NameAnswered(answer, done); });
}

void OnlineGameServices::NameAnswered(const ServiceAnswer& answer, const std::function<void(const std::string&)>& done) {
    const std::optional<std::string> shown = answer.status == 200 ? messages::ReadRenameAnswer(answer.body) : std::nullopt;
    if (shown && identity_) {
        identity_->name = *shown;
        records_.SetIdentity(*identity_);
        return done("");
    }
    if (answer.status == 0) return done("The server did not answer; try again");
    // The server's words, whatever they are: it says why (taken, unreadable, too long).
    const std::optional<std::string> words = messages::ReadError(answer.body);
    done(words && !words->empty() ? *words : "The server refused the name (" + std::to_string(answer.status) + ")");
}

void OnlineGameServices::KeepSolution(const std::string& leaderboardId, std::int64_t score, const ScoreMoves& moves) {
    if (records_.Keep(leaderboardId, score, moves)) mayHaveUnsent_ = true;
}

void OnlineGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                     std::function<void(bool success)> done) {
    const auto kept = leaderboardId.empty() ? std::nullopt : records_.Solution(leaderboardId);
    // Without the moves of a score as good, there is nothing the server could replay.
    if (!Ready() || !signedIn_ || !kept || kept->score > score || kept->state == KeptSolution::State::Refused)
        return Complete(done, false);
    if (kept->state == KeptSolution::State::Sent) return Complete(done, true);
    reportsWaiting_.emplace(kept->submission, std::move(done));
    retryAt_ = 0;  // the player asked now: no reason to wait out a retry
    SendNextScore();
}

void OnlineGameServices::SendNextScore() {
    if (!signedIn_ || !identity_ || sending_ || Now() < retryAt_) return;
    const auto solutions = records_.Solutions();
    const auto next = std::find_if(solutions.begin(), solutions.end(),
                                   [](const KeptSolution& s) { return s.state == KeptSolution::State::Unsent; });
    mayHaveUnsent_ = next != solutions.end();
    if (!mayHaveUnsent_) return;
    sending_ = next->submission;
    transport_->Send(Request("POST", "/v1/scores", ScoreBody(*next)),
                     [this, sent = *next](const ServiceAnswer& answer) { ScoreAnswered(sent, answer); });
}

void OnlineGameServices::ScoreAnswered(const KeptSolution& sent, const ServiceAnswer& answer) {
    sending_.reset();
    const bool taken = IsScoreTaken(answer), refused = RefusedForGood(answer);
    if (taken || refused) {
        // A better solution kept while this one travelled stays to be sent.
        if (auto kept = records_.Solution(sent.leaderboardId); kept && kept->submission == sent.submission) {
            kept->state = taken ? KeptSolution::State::Sent : KeptSolution::State::Refused;
            records_.SetSolution(*kept);
        }
        retryDelay_ = kFirstRetrySeconds;
        if (taken) renewedToken_ = false;
    } else if (answer.status == 401) {
        // The server no longer knows this token (its players were reset): a new player is made at
        // once, who sends every best kept, the ones the old player had sent too. Once until the
        // server takes a score: one that refuses every token is not sent new players for ever.
        // The name the player chose goes to the new player; the server's default for the old id
        // would name someone else.
        if (identity_ && identity_->name != "Player " + identity_->player) renewedName_ = identity_->name;
        records_.ForgetIdentity();
        identity_.reset();
        signedIn_ = false;
        if (!std::exchange(renewedToken_, true)) Authenticate(nullptr);
    } else {
        WaitBeforeRetry();
    }
    FinishReports(sent.submission, taken);
    SendNextScore();
}

void OnlineGameServices::WaitBeforeRetry() {
    retryAt_ = Now() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, kLastRetrySeconds);
}

void OnlineGameServices::FinishReports(const std::string& submission, bool success) {
    const auto [first, last] = reportsWaiting_.equal_range(submission);
    std::vector<std::function<void(bool)>> done;
    for (auto it = first; it != last; ++it) done.push_back(std::move(it->second));
    reportsWaiting_.erase(first, last);
    for (auto& report : done) Complete(report, success);
}

void OnlineGameServices::Poll() {
    transport_->Poll();
    if (mayHaveUnsent_) SendNextScore();
}

int OnlineGameServices::UnsentScores() const {
    const auto solutions = records_.Solutions();
    return static_cast<int>(std::count_if(solutions.begin(), solutions.end(),
                                          [](const KeptSolution& s) { return s.state == KeptSolution::State::Unsent; }));
}

void OnlineGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    // As a platform's: nothing to show to a player who is not signed in, or for no leaderboard.
    if (!world_ || !Ready() || !signedIn_ || !identity_ || leaderboardId.empty()) return;
    ShowKeptBoard(leaderboardId, false);
    const std::string path = "/v1/leaderboards/" + EncodedForUrl(leaderboardId) + "?top=" + std::to_string(kTopEntries) +
                             "&around=" + EncodedForUrl(identity_->player);
    transport_->Send(Request("GET", path),
                     [this, leaderboardId](const ServiceAnswer& answer) { BoardAnswered(leaderboardId, answer); });
}

void OnlineGameServices::BoardAnswered(const std::string& leaderboardId, const ServiceAnswer& answer) {
    const bool fresh = answer.status == 200 && ParseBoardAnswer(answer.body, leaderboardId);
    if (fresh) records_.SetBoard(leaderboardId, answer.body);
    if (screen_.Shown() == leaderboardId) ShowKeptBoard(leaderboardId, !fresh, answer.status == 404);
}

void OnlineGameServices::ShowKeptBoard(const std::string& leaderboardId, bool offline, bool unknown) {
    const std::string kept = records_.Board(leaderboardId);
    const auto entries = ParseBoardAnswer(kept, leaderboardId);
    LeaderboardView view = BoardView(leaderboardId, entries.value_or(std::vector<BoardEntry>{}),
                                     identity_ ? identity_->player : std::string());
    if (!entries) view.emptyText = unknown ? kUnknownText : offline ? kOfflineEmptyText : kLoadingText;
    if (entries && offline) view.notes.push_back(kOfflineNote);
    if (const auto solution = records_.Solution(leaderboardId); solution && solution->state == KeptSolution::State::Unsent)
        view.notes.push_back(UnsentNote(solution->score));
    // A day's board says how many met its par; the notes above, about the player's own, come first.
    if (const auto standing = entries ? messages::ReadParStanding(kept) : std::nullopt)
        view.notes.push_back(AtParNote(standing->par, standing->atPar));
    screen_.Show(view);
}

}  // namespace qv
