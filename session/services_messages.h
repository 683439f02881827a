// The messages of the game services' contract (docs/services.md), written and read here alone: the
// game writes its requests and reads the answers with these, and the server reads the requests'
// fields by these names and writes its answers with these, so the two cannot drift apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/json.h"
#include "engine/game_services.h"

namespace qv {

// One row of a leaderboard as the game reads it.
struct BoardEntry {
    std::int64_t rank = 0;
    std::string player;  // the server's id, as text
    std::string name;
    std::int64_t score = 0;
};

namespace messages {

// POST /v1/players: the name, when one is given.
Json PlayerRequest(const std::optional<std::string>& name = std::nullopt);
// PlayerRequest()'s text, which the game sends: a constant weighs less in the browser build.
inline constexpr const char* kNamelessPlayerRequest = "{}";
inline constexpr const char* kName = "name";

// POST /v1/scores.
Json ScoreRequest(const std::string& leaderboard, const ScoreMoves& moves, const std::string& submission);
inline constexpr const char* kLeaderboard = "leaderboard";
inline constexpr const char* kMoves = "moves";
inline constexpr const char* kSubmission = "submission";

// Every refusal.
Json Error(const std::string& error);
// A refusal's words; nullopt when `body` is not one.
std::optional<std::string> ReadError(const std::string& body);

// PATCH /v1/players/me: the name the player chose ("" for the default), and its answer: the
// player and the name as shown.
Json RenameRequest(const std::string& name);
Json RenameAnswer(std::int64_t player, const std::string& name);
// The name as shown; nullopt unless `body` is that answer.
std::optional<std::string> ReadRenameAnswer(const std::string& body);

// The answer to POST /v1/players.
Json PlayerAnswer(std::int64_t player, const std::string& token, const std::string& name);
struct Player {
    std::string player;  // the server's id, as text
    std::string token;
    std::string name;
};
// nullopt unless `body` holds a player id and a token.
std::optional<Player> ReadPlayerAnswer(const std::string& body);

// The answer to a score taken.
Json ScoreAnswer(std::int64_t score, std::int64_t best, std::int64_t rank);
// Whether `body` is that answer, each number counted from 1.
bool IsScoreAnswer(const std::string& body);

// The answer to GET /v1/leaderboards/ID: its entries.
Json Entry(std::int64_t rank, std::int64_t player, const std::string& name, std::int64_t score);
Json BoardAnswer(const std::string& leaderboard, Json entries);
// The well-formed entries of `body`, in its order; nullopt when it is not the board of
// `leaderboard`.
std::optional<std::vector<BoardEntry>> ReadBoardAnswer(const std::string& body, const std::string& leaderboard);

// A daily board's answer also says the day's par and how many players solved it in par or fewer.
struct ParStanding {
    std::int64_t par = 0, atPar = 0;
};
void AddParStanding(Json& answer, const ParStanding& standing);
// nullopt when `body` says neither, or not as whole numbers (a level's board).
std::optional<ParStanding> ReadParStanding(const std::string& body);

// The answer to GET /v1/health.
Json HealthAnswer();

}  // namespace messages
}  // namespace qv
