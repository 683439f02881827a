// Every statement the storage runs, with $1, $2... for its values: the same text for both
// databases (SQLite reads $N as ?N), so that both keep the same rules. Boards rank by score, then
// by `seq`, the order in which the best was reached: the first there ranks higher.
#pragma once

#include <array>
#include <string_view>

namespace qv::services {

enum class Query {
    Ping,
    AddPlayer,
    PlayerOfToken,
    AddSubmission,
    FindSubmission,
    KeepBest,
    BestOf,
    CountAhead,
    AnswerSubmission,
    Ranks,
    Count,  // how many queries there are
};

inline constexpr std::array<std::string_view, static_cast<int>(Query::Count)> kQueryText{
    "SELECT 1",
    "INSERT INTO players (name, token_hash) VALUES ($1, $2) RETURNING id",
    "SELECT id FROM players WHERE token_hash = $1",
    "INSERT INTO submissions (player_id, submission_id, leaderboard, score, digest) VALUES ($1, $2, $3, $4, $5) "
    "ON CONFLICT (player_id, submission_id) DO NOTHING RETURNING seq",
    "SELECT digest, score, best, rank FROM submissions WHERE player_id = $1 AND submission_id = $2",
    "INSERT INTO bests (leaderboard, player_id, score, seq) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (leaderboard, player_id) DO UPDATE SET score = excluded.score, seq = excluded.seq "
    "WHERE excluded.score < bests.score",
    "SELECT score, seq FROM bests WHERE leaderboard = $1 AND player_id = $2",
    "SELECT count(*) FROM bests WHERE leaderboard = $1 AND (score < $2 OR (score = $2 AND seq < $3))",
    "UPDATE submissions SET best = $1, rank = $2 WHERE seq = $3",
    "SELECT b.player_id, p.name, b.score FROM bests b JOIN players p ON p.id = b.player_id "
    "WHERE b.leaderboard = $1 ORDER BY b.score, b.seq LIMIT $2 OFFSET $3",
};

constexpr std::string_view QueryText(Query query) { return kQueryText[static_cast<unsigned>(query)]; }

// The tables, for each database: `digest` is the SHA-256 of the submission's board and moves.
inline constexpr std::string_view kSqliteSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    token_hash TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS submissions (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL REFERENCES players (id),
    submission_id TEXT NOT NULL,
    leaderboard TEXT NOT NULL,
    score INTEGER NOT NULL,
    digest TEXT NOT NULL,
    best INTEGER,
    rank INTEGER,
    UNIQUE (player_id, submission_id));
CREATE TABLE IF NOT EXISTS bests (
    leaderboard TEXT NOT NULL,
    player_id INTEGER NOT NULL REFERENCES players (id),
    score INTEGER NOT NULL,
    seq INTEGER NOT NULL,
    PRIMARY KEY (leaderboard, player_id));
CREATE INDEX IF NOT EXISTS bests_in_order ON bests (leaderboard, score, seq);
)sql";

inline constexpr std::string_view kPostgresSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id BIGSERIAL PRIMARY KEY,
    name TEXT NOT NULL,
    token_hash TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS submissions (
    seq BIGSERIAL PRIMARY KEY,
    player_id BIGINT NOT NULL REFERENCES players (id),
    submission_id TEXT NOT NULL,
    leaderboard TEXT NOT NULL,
    score INTEGER NOT NULL,
    digest TEXT NOT NULL,
    best INTEGER,
    rank BIGINT,
    UNIQUE (player_id, submission_id));
CREATE TABLE IF NOT EXISTS bests (
    leaderboard TEXT NOT NULL,
    player_id BIGINT NOT NULL REFERENCES players (id),
    score INTEGER NOT NULL,
    seq BIGINT NOT NULL,
    PRIMARY KEY (leaderboard, player_id));
CREATE INDEX IF NOT EXISTS bests_in_order ON bests (leaderboard, score, seq);
)sql";

}  // namespace qv::services
