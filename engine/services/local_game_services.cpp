/*
 * Answers game-services calls on the device itself, with best scores in the key-value store.
 * Initialize and Activate must both have run before a sign-in can succeed, and score reports and
 * the leaderboard screen need that sign-in as well. Outcomes go through Complete, so a caller
 * hears of them from the world's frame loop and not inside its own call.
 */
#include "engine/services/local_game_services.h"

#include <functional>
#include <utility>

#include "engine/store.h"
#include "engine/whole_number.h"

namespace qv {
namespace {

std::optional<std::int64_t> ParseScore(const std::string& text) { return ReadWholeNumber<std::int64_t>(text); }

}  // namespace

LocalGameServices::LocalGameServices(KeyValueStore& store, Order order) : store_(store), order_(order) {}

void LocalGameServices::Trace(const std::string& line) {
    if (debugLog_) trace_.Log(line);
}

void LocalGameServices::Initialize(const GameServicesConfig&) {
    initialized_ = true;
    Trace("initialized");
}

void LocalGameServices::Activate() {
    active_ = true;
    Trace("activated");
}

void LocalGameServices::Authenticate(std::function<void(bool success)> done) {
    // A failed attempt leaves signedIn_ as it was, so a player already signed in stays so.
    const bool success = Ready() && !failSignIn;
    if (success) signedIn_ = true;
    Trace(success ? "sign-in succeeded" : "sign-in failed");
    Complete(done, success);
}

void LocalGameServices::SignOut() {
    signedIn_ = false;
    Trace("signed out");
}

std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& leaderboardId) const {
    return ParseScore(store_.GetString(BestScoreKeyPrefix + leaderboardId));
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool success)> done) {
    const bool success = Ready() && signedIn_ && !leaderboardId.empty() && !failScoreReport;
    if (success) {
        const auto best = BestScore(leaderboardId);
        // The comparison is strict: with LowerIsBetter and 40 stored, 38 replaces it and another
        // 40 does not. The report succeeds either way.
        const bool better = !best || (order_ == Order::LowerIsBetter ? score < *best : score > *best);
        // Kept as text because the store's integers have 32 bits and scores have 64.
        if (better) store_.SetString(BestScoreKeyPrefix + leaderboardId, std::to_string(score));
    }
    Trace((success ? "score reported to " : "score report failed for ") + leaderboardId);
    Complete(done, success);
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    // A platform shows nothing to a player who is not signed in, or for no leaderboard.
    if (!world_ || !Ready() || !signedIn_ || leaderboardId.empty()) return;
    // With no best score the rows stay empty, and the view's default emptyText is listed instead.
    LeaderboardView view{leaderboardId, {}, {}};
    if (const auto best = BestScore(leaderboardId)) view.rows.push_back({1, "", *best, true});  // drawn as "You": no name here
    screen_.Show(view);
    Trace("leaderboard shown: " + leaderboardId);
}

}  // namespace qv
