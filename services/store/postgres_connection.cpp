#include "services/store/postgres_connection.h"

#include <libpq-fe.h>

#include "services/store/storage.h"

namespace qv::services {

namespace {

// Any number: the key of the advisory lock under which a server makes the tables.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7452019)";
// A board's lock: the two-key form, whose first key no other lock of the server uses.
constexpr const char* kBoardLock = "SELECT pg_advisory_xact_lock(7452020, hashtext($1))";

// A board's submissions recorded in one statement, so one round trip for the batch, inside the
// caller's transaction under the board's lock, each stored with the answer the server counted
// for it: the same steps as the storage's shared statements (sql_queries.h), in the same order.
// No savepoint for each: past 64 of them in a transaction every other session's snapshot turns
// slow to read, and a failure is rare enough to be met by recording the batch's submissions
// again one by one. Remade at every start, so that a server always runs its own version.
constexpr const char* kRecordFunction = R"sql(
CREATE OR REPLACE FUNCTION quorvel_record(p_board TEXT, p_players BIGINT[], p_ids TEXT[], p_scores INTEGER[],
    p_digests TEXT[], p_bests INTEGER[], p_ranks BIGINT[])
RETURNS TABLE (o_outcome TEXT, o_seq BIGINT, o_score INTEGER, o_best INTEGER, o_rank BIGINT, o_moved BOOLEAN)
LANGUAGE plpgsql AS $body$
DECLARE
    v_digest TEXT;
    v_moved_rows BIGINT;
BEGIN
    FOR k IN 1 .. coalesce(array_length(p_players, 1), 0) LOOP
        o_outcome := NULL; o_seq := NULL; o_score := NULL; o_best := NULL; o_rank := NULL; o_moved := FALSE;
        INSERT INTO submissions (player_id, submission_id, leaderboard, score, digest, best, rank)
            VALUES (p_players[k], p_ids[k], p_board, p_scores[k], p_digests[k], p_bests[k], p_ranks[k])
            ON CONFLICT (player_id, submission_id) DO NOTHING RETURNING seq INTO o_seq;
        IF o_seq IS NULL THEN
            SELECT s.digest, s.score, s.best, s.rank INTO v_digest, o_score, o_best, o_rank
                FROM submissions s WHERE s.player_id = p_players[k] AND s.submission_id = p_ids[k];
            o_outcome := CASE WHEN v_digest = p_digests[k] THEN 'repeated' ELSE 'conflict' END;
        ELSE
            INSERT INTO bests (leaderboard, player_id, score, seq) VALUES (p_board, p_players[k], p_scores[k], o_seq)
                ON CONFLICT (leaderboard, player_id) DO UPDATE SET score = excluded.score, seq = excluded.seq
                WHERE excluded.score < bests.score;
            GET DIAGNOSTICS v_moved_rows = ROW_COUNT;
            o_moved := v_moved_rows > 0;
            o_outcome := 'recorded';
            o_score := p_scores[k];
        END IF;
        RETURN NEXT;
    END LOOP;
END
$body$;
)sql";
constexpr const char* kRecordCall =
    "SELECT o_outcome, o_seq, o_score, o_best, o_rank, o_moved FROM quorvel_record($1, $2, $3, $4, $5, $6, $7)";
constexpr const char* kNamesOf = "SELECT id, name FROM players WHERE id = ANY ($1::bigint[])";
// Catching up a board's rank index reads its bests by arrival.
constexpr const char* kArrivalIndex = "CREATE INDEX IF NOT EXISTS bests_by_arrival ON bests (leaderboard, seq)";

// An array value in PostgreSQL's text form, each element quoted: a submission id may hold any
// printable character, quotes and backslashes included.
std::string ArrayText(const std::vector<std::string>& elements, bool quoted) {
    std::string text = "{";
    for (const std::string& element : elements) {
        if (text.size() > 1) text += ',';
        if (!quoted) {
            text += element;
            continue;
        }
        text += '"';
        for (char c : element) {
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += '"';
    }
    return text + "}";
}

std::string NumbersText(const std::vector<std::int64_t>& numbers) {
    std::vector<std::string> texts;
    texts.reserve(numbers.size());
    for (std::int64_t number : numbers) texts.push_back(std::to_string(number));
    return ArrayText(texts, false);
}

// Owns one libpq result, which must be cleared by hand, and clears it when an exception passes
// too. It cannot be copied, since two owners would clear it twice. PQclear accepts null.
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
            // The message is copied before PQfinish frees the memory it lies in. PQfinish is
            // needed here because libpq returns an object even for a failed connection, and the
            // destructor does not run when the constructor throws.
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
        Prepare("record", kRecordCall);
        Prepare("names", kNamesOf);
    }

    std::vector<SqlRow> Run(Query query, const std::vector<SqlValue>& values) override {
        return RunPrepared("q" + std::to_string(static_cast<int>(query)), values);
    }

    std::optional<std::vector<SqlRow>> RecordSubmissions(const std::string& leaderboard,
                                                         const std::vector<const Submission*>& batch,
                                                         const std::vector<std::array<std::int64_t, 2>>& answers) override {
        std::vector<std::int64_t> players, scores, bests, ranks;
        for (const auto& [best, rank] : answers) {
            bests.push_back(best);
            ranks.push_back(rank);
        }
        std::vector<std::string> ids, digests;
        for (const Submission* s : batch) {
            players.push_back(s->player);
            ids.push_back(s->id);
            scores.push_back(s->score);
            digests.push_back(s->digest);
        }
        std::vector<SqlRow> rows = RunPrepared(
            "record", {leaderboard, NumbersText(players), ArrayText(ids, true), NumbersText(scores), ArrayText(digests, true),
                                   NumbersText(bests), NumbersText(ranks)});
        if (rows.size() != batch.size()) throw StorageError("postgresql: recording submissions gave no answer for each");
        return rows;
    }

    std::vector<SqlRow> NamesOf(const std::vector<std::int64_t>& players) override {
        if (players.empty()) return {};
        return RunPrepared("names", {NumbersText(players)});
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
        connection.Exec(kArrivalIndex);
        connection.Exec(std::string(kAddNameKeyIfMissing).c_str());
        connection.Exec(std::string(kNameKeyIndex).c_str());
        connection.Exec(kRecordFunction);
        connection.Exec("COMMIT");
    } catch (...) {
        connection.Rollback();
        throw;
    }
}

}  // namespace qv::services
