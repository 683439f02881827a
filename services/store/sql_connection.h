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

namespace qv::services {

struct Submission;

using SqlValue = std::variant<std::int64_t, std::string>;
// Columns as text; nullopt for NULL.
using SqlRow = std::vector<std::optional<std::string>>;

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
    // round trip for the batch), inside the caller's transaction after LockBoard: for each, in
    // order, its outcome ("recorded", "repeated", "conflict", or "failed", taking back only
    // itself), then for "recorded" its seq, the player's best and the best's seq, for
    // "repeated" its first answer's score, best and rank (no rank while that answer is not yet
    // stored), and for "failed" the failure's words. nullopt where the database has no such
    // statement.
    virtual std::optional<std::vector<SqlRow>> RecordSubmissions(const std::string& /*leaderboard*/,
                                                                 const std::vector<const Submission*>& /*batch*/) {
        return std::nullopt;
    }
    // The answers of recorded submissions stored beside them, each {seq, best, rank}.
    virtual void StoreAnswers(const std::vector<std::array<std::int64_t, 3>>& answers) {
        for (const auto& [seq, best, rank] : answers) Run(Query::AnswerSubmission, {best, rank, seq});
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
