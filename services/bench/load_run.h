// The load benchmark's clients: each signs a player in, then, until the time or the request count
// is spent, posts valid scores (shipped levels' solutions, some longer than the fewest moves),
// forged ones (a solution one move short, or a one-move "solve"), and reads boards around its
// player. A request the server does not answer (it was killed) is sent again, as a game would,
// until the server is back. Then every score answered 200 is checked: sent again it answers the
// same, and its player's entry on the board is at least as good.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/levels/level_catalog.h"
#include "services/testkit/level_solutions.h"

namespace qv::services::load {

struct LoadSettings {
    std::string host = "127.0.0.1";
    int port = 0;
    int clients = 32;
    double seconds = 10;
    std::int64_t maxRequests = 200000;
    double forgedShare = 0.2, boardShare = 0.2;  // of the requests; the rest are valid scores
    // Players put on each played board before the load, each with one valid score, so that the
    // load meets boards of that size.
    int boardSize = 0;
    // Board reads around one of the players 1 to aroundFirst; 0: around the client's own.
    int aroundFirst = 0;
};

// A score the server may be asked to take: a board and a move list, and whether it is valid.
struct Play {
    std::string leaderboard;
    testkit::Moves moves;
    bool valid = true;
};

// Valid and forged plays on the first `levels` levels of the catalog that the solver can solve.
std::vector<Play> MakePlays(const LevelCatalog& catalog, int levels);

struct Latencies {
    std::vector<double> submit, board;  // milliseconds
    // The first request answered after the server did not answer (it was killed and is back):
    // what a game waits for once it reconnects.
    std::vector<double> afterReconnect;
};

struct LoadReport {
    double seconds = 0;
    std::int64_t valid = 0, forged = 0, boards = 0;  // answered as expected
    std::int64_t unexpected = 0;                     // answered otherwise
    std::int64_t resent = 0;                         // sent again after no answer
    Latencies latencies;
    std::vector<std::string> problems;  // the first few unexpected answers
    // Every score answered 200, for the check.
    struct Acknowledged {
        std::int64_t player;
        std::string token, body, answer, leaderboard;
        int score;
    };
    std::vector<Acknowledged> acknowledged;
};

LoadReport RunLoad(const LoadSettings& settings, const std::vector<Play>& plays);

// Fills each played board to `settings.boardSize` players; returns how many it added, or -1 with
// `problem` when the server refused.
std::int64_t FillBoards(const LoadSettings& settings, const std::vector<Play>& plays, std::string& problem);

// Waits for the server's health, then checks every acknowledged score; returns the problems.
std::vector<std::string> CheckAcknowledged(const LoadSettings& settings, const LoadReport& report);

}  // namespace qv::services::load
