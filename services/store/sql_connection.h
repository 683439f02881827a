// One connection to an SQL database, as the storage's queries need it: every statement prepared
// once when the connection opens and run with bound values, never text pasted into SQL.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "services/store/sql_queries.h"
#include "services/store/storage.h"

namespace qv::services {

using SqlValue = std::variant<std::int64_t, std::string>;
// Columns as text; nullopt for NULL.
using SqlRow = std::vector<std::optional<std::string>>;

// A column that holds a whole number; throws StorageError for anything else.
std::int64_t NumberIn(const std::optional<std::string>& text);

class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // Throws StorageError; a connection that failed is not used again (Broken).
    virtual std::vector<SqlRow> Run(Query query, const std::vector<SqlValue>& values) = 0;
    // A transaction; `writes` when it will write, so that writers queue at its start.
    virtual void Begin(bool writes) = 0;
    virtual void Commit() = 0;
    // Never throws: a connection that cannot roll back is broken.
    virtual void Rollback() noexcept = 0;
    // Inside a writing transaction: the board's writers take turns from here to the commit, so
    // that each counts the others' scores that came before it and the order of arrival is the
    // order of commits. Throws StorageError.
    virtual void LockBoard(const std::string& leaderboard) = 0;
    // Inside a transaction: a point that RollbackToSavepoint goes back to, taking back what was
    // done since and nothing before. One at a time.
    virtual void Savepoint() = 0;
    virtual void ReleaseSavepoint() = 0;
    virtual void RollbackToSavepoint() = 0;
    // Throws StorageError when the database is not the one opened: a file deleted or replaced
    // under the server would take every later write with it.
    virtual void CheckFile() {}
    // A board's submissions recorded in one statement of the database's own (PostgreSQL: one
    // round trip for the batch), inside the caller's transaction after LockBoard, each stored
    // with the answer `answers` gives it ({best, rank}). A row for each, in order: its outcome
    // ("recorded", "repeated" or "conflict"), seq, score, best, rank, and whether it moved the
    // player's best ("t" or "f"); "recorded" gives its seq and whether it moved the best,
    // "repeated" its first answer's score, best and rank. Throws StorageError when the database
    // refuses one, with nothing of the batch kept. nullopt where the database has no such
    // statement.
    virtual std::optional<std::vector<SqlRow>> RecordSubmissions(const std::string& /*leaderboard*/,
                                                                 const std::vector<const Submission*>& /*batch*/,
                                                                 const std::vector<std::array<std::int64_t, 2>>& /*answers*/) {
        return std::nullopt;
    }
    // The names of `players` (those that exist), each row {id, name}.
    virtual std::vector<SqlRow> NamesOf(const std::vector<std::int64_t>& players) {
        std::vector<SqlRow> rows;
        for (std::int64_t player : players)
            for (SqlRow& row : Run(Query::NameOf, {player})) rows.push_back({std::to_string(player), std::move(row.at(0))});
        return rows;
    }
    virtual bool Broken() const = 0;
};

}  // namespace qv::services
