// A leaderboard as the server answers it, read with care (the answer comes from outside), and the
// screen's view of it: the top entries, then the player's own when it ranks below them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/leaderboard_screen.h"
#include "session/services_messages.h"

namespace qv {

// The entries of the answer `body` to a board request, by rank and each once; nullopt when it is
// not the answer for `leaderboardId`.
std::optional<std::vector<BoardEntry>> ParseBoardAnswer(const std::string& body, const std::string& leaderboardId);

// The best LeaderboardScreen::kMostRows rows and, when the player ranks below them, the player's
// row with up to two neighbours on each side under them.
LeaderboardView BoardView(const std::string& leaderboardId, const std::vector<BoardEntry>& entries,
                          const std::string& player);

// The note under a board while the player's best of `score` moves has not reached the server.
std::string UnsentNote(std::int64_t score);

// The note under a daily board: how many solved the day's puzzle in its par or fewer.
std::string AtParNote(std::int64_t par, std::int64_t atPar);

}  // namespace qv
