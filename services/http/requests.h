// The bodies the API takes, read from their JSON with every limit checked: a request that breaks
// one gets a status and one line saying why.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/model/cell.h"

namespace qv::services {

inline constexpr std::size_t kMaxNameCharacters = 24;
inline constexpr std::size_t kMaxSubmissionIdBytes = 128;

struct Refusal {
    int status = 400;
    std::string error;
};

// POST /v1/players: {"name": "..."}, the name optional. An empty body is no name.
struct PlayerRequest {
    std::string name;  // empty for none
};
std::optional<PlayerRequest> ReadPlayerRequest(std::string_view body, Refusal& refusal);

// PATCH /v1/players/me: {"name": "..."}, the name required; "" is the player's default.
std::optional<PlayerRequest> ReadRenameRequest(std::string_view body, Refusal& refusal);

// A player's name: at most kMaxNameCharacters characters of valid UTF-8 once the spaces round it
// are trimmed, no control characters (a name is shown as text on one line), and readable
// (UnreadableName).
std::optional<std::string> CheckedName(std::string_view name, std::string& error);

// POST /v1/scores: {"leaderboard": ID, "moves": [[i, j], ...], "submission": ID}.
struct ScoreRequest {
    std::string leaderboard;
    std::vector<board::Cell> moves;
    std::string submission;
};
std::optional<ScoreRequest> ReadScoreRequest(std::string_view body, Refusal& refusal);

// What stands for a submission's board and moves (SHA-256 of them written out).
std::string SubmissionDigest(const ScoreRequest& request);

}  // namespace qv::services
