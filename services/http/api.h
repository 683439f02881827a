// The game services' HTTP API, request by request, apart from the HTTP server: each call takes
// what the request said and gives the status and JSON body to answer. docs/services.md is the
// contract.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "content/json.h"
#include "services/http/rate_limit.h"
#include "services/levels/level_catalog.h"
#include "services/store/storage.h"

namespace qv::services {

struct Reply {
    int status = 200;
    Json body;
    double retryAfter = 0;  // seconds, for a 429
};

struct ApiSettings {
    double ratePerSecond = 2;  // score submissions a token may make, on average
    double burst = 60;         // and at once: a game back online sends what it kept
};

// Per client address: new players (and, at the same rate, name changes), and submissions with a token that is no player's (a game that
// lost its player sends one or two; a guesser sends thousands).
struct AddressLimits {
    double signupsPerSecond = 1;
    double signupBurst = 60;
    double strangersPerSecond = 1;
    double strangerBurst = 20;
};

inline constexpr int kDefaultTop = 10;
inline constexpr int kMaxTop = 100;
// The entries on each side of a player's own, after the top ones.
inline constexpr int kAroundSpan = 2;

class Api {
public:
    Api(const LevelCatalog& levels, Storage& storage, ApiSettings settings, AddressLimits perAddress = {})
        : levels_(levels),
          storage_(storage),
          rate_(settings.ratePerSecond, settings.burst),
          signups_(perAddress.signupsPerSecond, perAddress.signupBurst),
          renames_(perAddress.signupsPerSecond, perAddress.signupBurst),
          strangers_(perAddress.strangersPerSecond, perAddress.strangerBurst) {}

    // `client`: the address the request comes from, which the per-address limits count.
    Reply AddPlayer(const std::string& body, const std::string& client);
    // PATCH /v1/players/me.
    Reply Rename(const std::string& authorization, const std::string& body, const std::string& client);
    Reply AddScore(const std::string& authorization, const std::string& body, const std::string& client);
    // The same, telling `answer` once the score is on disk (or refused), so that no thread waits
    // for the commit: at once for a refusal, else on the thread that commits it.
    void AddScore(const std::string& authorization, const std::string& body, const std::string& client,
                  std::function<void(const Reply&)> answer);
    // `top` and `around` as the query gave them; nullopt when not given.
    Reply Board(const std::string& leaderboard, const std::optional<std::string>& top,
                const std::optional<std::string>& around);
    Reply Health();

private:
    // The submission a score request makes, or the answer that refuses it.
    std::optional<Submission> ScoreToSubmit(const std::string& authorization, const std::string& body,
                                            const std::string& client, Reply& refused);

    const LevelCatalog& levels_;
    Storage& storage_;
    RateLimit rate_;       // by token
    RateLimit signups_;    // by address
    RateLimit renames_;    // by address, as the new players
    RateLimit strangers_;  // by address, charged for each unknown token
};

// The name shown for a player who gave none.
std::string ShownName(PlayerId player, const std::string& name);

}  // namespace qv::services
