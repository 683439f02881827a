// What SQLite itself allows the server's writes: rows like a submission's inserted straight into
// a file as durable as the server's (write-ahead log, synchronous = FULL), a commit for every
// BATCH rows. The floor beside which services/bench/scale.sh's SQLite figures are read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// SQLite allocates the message, so it is copied, then released with sqlite3_free before the throw,
// which would otherwise leak it.
void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : "unknown";
        sqlite3_free(message);
        throw std::runtime_error(why);
    }
}

// Each timed iteration is one transaction of range(0) rows; opening the file and creating the
// table stay outside the timing.
void BM_SqliteCommits(benchmark::State& state) {
    // The process id keeps runs side by side apart, and the removal at the end lets the next run
    // create its table anew.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quorvel-floor-" + std::to_string(getpid()) + ".sqlite");
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path.string());
    Exec(db, "PRAGMA journal_mode = WAL");
    Exec(db, "PRAGMA synchronous = FULL");
    Exec(db, "CREATE TABLE submissions (seq INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL, "
             "submission_id TEXT NOT NULL, digest TEXT NOT NULL, UNIQUE (player_id, submission_id))");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO submissions (player_id, submission_id, digest) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    const std::string digest(64, 'f');
    const auto batch = static_cast<int>(state.range(0));
    std::int64_t row = 0;
    for (auto _ : state) {
        Exec(db, "BEGIN IMMEDIATE");
        for (int k = 0; k < batch; ++k, ++row) {
            const std::string id = "s" + std::to_string(row);
            // Player ids come round again after 100000 rows, but submission ids do not repeat, so
            // the UNIQUE rule is never broken.
            sqlite3_bind_int64(insert, 1, row % 100000);
            // SQLite copies `id`, which dies with this turn; `digest` outlives the statement and
            // needs no copy.
            sqlite3_bind_text(insert, 2, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, digest.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            // A stepped statement must be reset before it can be bound again.
            sqlite3_reset(insert);
        }
        Exec(db, "COMMIT");
    }
    state.SetItemsProcessed(row);
    // Before the close, which fails while a statement is still open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + end);
}
// Commits mostly wait for the disk, which CPU time would not show.
BENCHMARK(BM_SqliteCommits)->Arg(1)->Arg(32)->Arg(256)->UseRealTime();

}  // namespace
