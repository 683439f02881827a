#include "services/store/postgres_connection.h"

#include <libpq-fe.h>

#include "services/store/storage.h"

namespace qv::services {

namespace {

// Any number: the key of the advisory lock under which a server makes the tables.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7452019)";
// A board's lock: the two-key form, whose first key no other lock of the server uses.
constexpr const char* kBoardLock = "SELECT pg_advisory_xact_lock(7452020, hashtext($1))";

class Result {
public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* get() const { return result_; }

private:
    PGresult* result_;
};

class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url) : db_(PQconnectdb(url.c_str())) {
        if (!db_ || PQstatus(db_) != CONNECTION_OK) {
            const std::string why = db_ ? PQerrorMessage(db_) : "out of memory";
            PQfinish(db_);
            // Never the URL itself: it may hold a password.
            throw StorageError("postgresql: cannot connect: " + OneLine(why));
        }
        // Notices ("relation already exists, skipping") are not problems: they stay unsaid.
        PQsetNoticeProcessor(db_, [](void*, const char*) {}, nullptr);
    }
    ~PostgresConnection() override { PQfinish(db_); }

    void PrepareAll() {
        for (int q = 0; q < static_cast<int>(Query::Count); ++q) {
            const std::string name = "q" + std::to_string(q);
            Check(Result(PQprepare(db_, name.c_str(), std::string(QueryText(static_cast<Query>(q))).c_str(), 0, nullptr)),
                  "preparing");
        }
    }

    std::vector<SqlRow> Run(Query query, const std::vector<SqlValue>& values) override {
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const SqlValue& value : values)
            texts.push_back(std::holds_alternative<std::int64_t>(value) ? std::to_string(std::get<std::int64_t>(value))
                                                                        : std::get<std::string>(value));
        std::vector<const char*> pointers;
        for (const std::string& text : texts) pointers.push_back(text.c_str());
        const std::string name = "q" + std::to_string(static_cast<int>(query));
        Result result(PQexecPrepared(db_, name.c_str(), static_cast<int>(pointers.size()), pointers.data(), nullptr, nullptr, 0));
        Check(result, "running a statement");
        std::vector<SqlRow> rows;
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            SqlRow row;
            for (int c = 0; c < PQnfields(result.get()); ++c)
                if (PQgetisnull(result.get(), r, c))
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(std::string(PQgetvalue(result.get(), r, c)));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void Begin(bool) override { Exec("BEGIN"); }
    void LockBoard(const std::string& leaderboard) override {
        // Released by the commit or the rollback. Boards whose names hash alike share a lock: a
        // rare wait, never a wrong rank.
        const char* values[] = {leaderboard.c_str()};
        Check(Result(PQexecParams(db_, kBoardLock, 1, nullptr, values, nullptr, nullptr, 0)), "locking the board");
    }
    void Commit() override { Exec("COMMIT"); }
    void Rollback() noexcept override {
        Result result(PQexec(db_, "ROLLBACK"));
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) broken_ = true;
    }
    void Savepoint() override { Exec("SAVEPOINT batched"); }
    void ReleaseSavepoint() override { Exec("RELEASE SAVEPOINT batched"); }
    void RollbackToSavepoint() override { Exec("ROLLBACK TO SAVEPOINT batched"); }
    bool Broken() const override { return broken_ || PQstatus(db_) != CONNECTION_OK; }

    void Exec(const char* sql) { Check(Result(PQexec(db_, sql)), sql); }

private:
    static std::string OneLine(std::string text) {
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    void Check(const Result& result, const std::string& what) {
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        if (PQstatus(db_) != CONNECTION_OK) broken_ = true;
        throw StorageError("postgresql: " + what + ": " + OneLine(PQerrorMessage(db_)));
    }

    PGconn* db_;
    bool broken_ = false;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url) {
    auto connection = std::make_unique<PostgresConnection>(url);
    connection->PrepareAll();
    return connection;
}

void MakePostgresTables(const std::string& url) {
    PostgresConnection connection(url);
    connection.Exec("BEGIN");
    try {
        connection.Exec(kSchemaLock);
        connection.Exec(SchemaFor(Dialect::Postgres).c_str());
        connection.Exec("COMMIT");
    } catch (...) {
        connection.Rollback();
        throw;
    }
}

}  // namespace qv::services
