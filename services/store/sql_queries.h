// Every statement the storage runs, with $1, $2... for its values: the same text for both
// databases (SQLite reads $N as ?N), so that both keep the same rules. Boards rank by score, then
// by `seq`, the order in which the best was reached: the first there ranks higher.
#pragma once

#include <array>
#include <string>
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
    AnswerSubmission,
    AllBests,
    NameOf,
    BestsSince,
    PlayerOfName,
    RenamePlayer,
    UnkeyedNames,
    Count,  // how many queries there are
};

inline constexpr std::array<std::string_view, static_cast<int>(Query::Count)> kQueryText{
    "SELECT 1",
    // No row when the name's key is another's.
    "INSERT INTO players (name, token_hash, name_key) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING RETURNING id",
    "SELECT id FROM players WHERE token_hash = $1",
    "INSERT INTO submissions (player_id, submission_id, leaderboard, score, digest) VALUES ($1, $2, $3, $4, $5) "
    "ON CONFLICT (player_id, submission_id) DO NOTHING RETURNING seq",
    "SELECT digest, score, best, rank FROM submissions WHERE player_id = $1 AND submission_id = $2",
    "INSERT INTO bests (leaderboard, player_id, score, seq) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (leaderboard, player_id) DO UPDATE SET score = excluded.score, seq = excluded.seq "
    "WHERE excluded.score < bests.score",
    "SELECT score, seq FROM bests WHERE leaderboard = $1 AND player_id = $2",
    "UPDATE submissions SET best = $1, rank = $2 WHERE seq = $3",
    "SELECT leaderboard, player_id, score, seq FROM bests",
    "SELECT name FROM players WHERE id = $1",
    // A board's bests moved since `seq` $2: a rank index kept beside a database that other
    // servers write too catches up with them.
    "SELECT player_id, score, seq FROM bests WHERE leaderboard = $1 AND seq > $2",
    "SELECT id FROM players WHERE name_key = $1",
    "UPDATE players SET name = $1, name_key = $2 WHERE id = $3 RETURNING id",
    // Players kept before names had keys, first come first.
    "SELECT id, name FROM players WHERE name_key IS NULL ORDER BY id",
};

constexpr std::string_view QueryText(Query query) { return kQueryText[static_cast<unsigned>(query)]; }

// The tables, in both databases: `digest` is the SHA-256 of the submission's board and moves;
// `name_key` is the name as two names compare (services/names/player_names.h), '' for a player
// with the default name, NULL only in a database made before names had keys (the storage keys
// those names at start).
// SchemaFor writes the column types each database has for them ($ID, $BIGINT).
inline constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id $ID,
    name TEXT NOT NULL,
    token_hash TEXT NOT NULL UNIQUE,
    name_key TEXT);
CREATE TABLE IF NOT EXISTS submissions (
    seq $ID,
    player_id $BIGINT NOT NULL REFERENCES players (id),
    submission_id TEXT NOT NULL,
    leaderboard TEXT NOT NULL,
    score INTEGER NOT NULL,
    digest TEXT NOT NULL,
    best INTEGER,
    rank $BIGINT,
    UNIQUE (player_id, submission_id));
CREATE TABLE IF NOT EXISTS bests (
    leaderboard TEXT NOT NULL,
    player_id $BIGINT NOT NULL REFERENCES players (id),
    score INTEGER NOT NULL,
    seq $BIGINT NOT NULL,
    PRIMARY KEY (leaderboard, player_id));
)sql";

// A database made before names had keys gains the column (SQLite has no IF NOT EXISTS for it: its
// connection looks first), then the index that keeps two players from one name.
inline constexpr std::string_view kAddNameKey = "ALTER TABLE players ADD COLUMN name_key TEXT";
inline constexpr std::string_view kAddNameKeyIfMissing = "ALTER TABLE players ADD COLUMN IF NOT EXISTS name_key TEXT";
inline constexpr std::string_view kNameKeyIndex =
    "CREATE UNIQUE INDEX IF NOT EXISTS players_by_name ON players (name_key) WHERE name_key <> ''";

enum class Dialect { Sqlite, Postgres };

inline std::string SchemaFor(Dialect dialect) {
    const bool sqlite = dialect == Dialect::Sqlite;
    std::string schema(kSchema);
    const auto replace = [&](std::string_view name, std::string_view type) {
        for (std::size_t at = schema.find(name); at != std::string::npos; at = schema.find(name, at))
            schema.replace(at, name.size(), type);
    };
    // SQLite's own row ids count up and are never used again: the order of `seq` is the order of
    // arrival.
    replace("$ID", sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY");
    replace("$BIGINT", sqlite ? "INTEGER" : "BIGINT");
    return schema;
}

}  // namespace qv::services
