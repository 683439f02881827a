#include "services/store/postgres_connection.h"

#include <libpq-fe.h>

#include "services/store/storage.h"

namespace qv::services {

namespace {

// Any number: the key of the advisory lock under which a server makes the tables.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7452019)";
// A board's lock: the two-key form, whose first key no other lock of the server uses.
constexpr const char* kBoardLock = "SELECT pg_advisory_xact_lock(7452020, hashtext($1))";

// A submission counted in one statement, so in one round trip and its own transaction: the same
// steps as the storage's shared statements (sql_queries.h), in the same order, under the same
// board lock. Remade at every start, so that a server always runs its own version.
constexpr const char* kSubmitFunction = R"sql(
CREATE OR REPLACE FUNCTION quorvel_submit(p_player BIGINT, p_id TEXT, p_board TEXT, p_score INTEGER, p_digest TEXT,
    OUT o_outcome TEXT, OUT o_score INTEGER, OUT o_best INTEGER, OUT o_rank BIGINT, OUT o_error TEXT)
LANGUAGE plpgsql AS $body$
DECLARE
    v_seq BIGINT;
    v_digest TEXT;
    v_best_seq BIGINT;
BEGIN
    PERFORM pg_advisory_xact_lock(7452020, hashtext(p_board));
    -- A failure takes back this submission alone, so that the others of its batch still commit.
    BEGIN
    INSERT INTO submissions (player_id, submission_id, leaderboard, score, digest)
        VALUES (p_player, p_id, p_board, p_score, p_digest)
        ON CONFLICT (player_id, submission_id) DO NOTHING RETURNING seq INTO v_seq;
    IF v_seq IS NULL THEN
        SELECT s.digest, s.score, s.best, s.rank INTO v_digest, o_score, o_best, o_rank
            FROM submissions s WHERE s.player_id = p_player AND s.submission_id = p_id;
        o_outcome := CASE WHEN v_digest = p_digest THEN 'repeated' ELSE 'conflict' END;
        RETURN;
    END IF;
    INSERT INTO bests (leaderboard, player_id, score, seq) VALUES (p_board, p_player, p_score, v_seq)
        ON CONFLICT (leaderboard, player_id) DO UPDATE SET score = excluded.score, seq = excluded.seq
        WHERE excluded.score < bests.score;
    SELECT b.score, b.seq INTO o_best, v_best_seq FROM bests b WHERE b.leaderboard = p_board AND b.player_id = p_player;
    SELECT count(*) + 1 INTO o_rank FROM bests b WHERE b.leaderboard = p_board AND (b.score, b.seq) < (o_best, v_best_seq);
    UPDATE submissions SET best = o_best, rank = o_rank WHERE seq = v_seq;
    o_outcome := 'recorded';
    o_score := p_score;
    EXCEPTION WHEN OTHERS THEN
        o_outcome := 'failed';
        o_error := SQLERRM;
    END;
END
$body$;
)sql";
constexpr const char* kSubmitCall =
    "SELECT o_outcome, o_score, o_best, o_rank, o_error FROM quorvel_submit($1, $2, $3, $4, $5)";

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
        for (int q = 0; q < static_cast<int>(Query::Count); ++q)
            Prepare("q" + std::to_string(q), std::string(QueryText(static_cast<Query>(q))));
        Prepare("submit", kSubmitCall);
    }

    std::vector<SqlRow> Run(Query query, const std::vector<SqlValue>& values) override {
        return RunPrepared("q" + std::to_string(static_cast<int>(query)), values);
    }

    std::optional<SqlRow> CountSubmission(const std::vector<SqlValue>& values) override {
        std::vector<SqlRow> rows = RunPrepared("submit", values);
        if (rows.size() != 1) throw StorageError("postgresql: counting a submission gave no answer");
        return std::move(rows[0]);
    }

    std::vector<SqlRow> RunPrepared(const std::string& name, const std::vector<SqlValue>& values) {
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const SqlValue& value : values)
            texts.push_back(std::holds_alternative<std::int64_t>(value) ? std::to_string(std::get<std::int64_t>(value))
                                                                        : std::get<std::string>(value));
        std::vector<const char*> pointers;
        for (const std::string& text : texts) pointers.push_back(text.c_str());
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
    void Prepare(const std::string& name, const std::string& sql) {
        Check(Result(PQprepare(db_, name.c_str(), sql.c_str(), 0, nullptr)), "preparing");
    }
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
        connection.Exec(std::string(kAddNameKeyIfMissing).c_str());
        connection.Exec(std::string(kNameKeyIndex).c_str());
        connection.Exec(kSubmitFunction);
        connection.Exec("COMMIT");
    } catch (...) {
        connection.Rollback();
        throw;
    }
}

}  // namespace qv::services
