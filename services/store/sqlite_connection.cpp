#include "services/store/sqlite_connection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <array>

#include "services/store/storage.h"

namespace qv::services {

namespace {

// How long a statement waits for another process's write before it fails.
constexpr int kBusyMilliseconds = 5000;

// Opened with NOMUTEX, so SQLite does no locking of its own on the handle: one thread at a time
// may use a connection.
class SqliteConnection : public SqlConnection {
public:
    SqliteConnection(const std::string& path, std::shared_ptr<std::mutex> writers)
        : path_(path), writers_(std::move(writers)) {
        const int opened = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                           nullptr);
        // A failed open can still leave a handle that must be closed; it is null only when SQLite
        // could not allocate one, and then the code alone gives the reason.
        if (opened != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
            Close();
            throw StorageError("sqlite:" + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, kBusyMilliseconds);
        // A constructor that throws never gets its destructor run, so the handle and the
        // statements prepared so far are released here.
        try {
            Exec("PRAGMA journal_mode = WAL");
            // A commit is on disk before the server answers: a score answered 200 survives a crash.
            Exec("PRAGMA synchronous = FULL");
            Exec("PRAGMA foreign_keys = ON");
            {
                // Held across the check and the change: two connections opening together could
                // otherwise both find the column missing and both try to add it.
                std::lock_guard lock(*writers_);
                Exec(SchemaFor(Dialect::Sqlite));
                if (!HasNameKey()) Exec(std::string(kAddNameKey));
                Exec(std::string(kNameKeyIndex));
            }
            // Comes after the schema, since SQLite can only prepare a statement whose tables and
            // columns exist.
            for (int q = 0; q < static_cast<int>(Query::Count); ++q) Prepare(static_cast<Query>(q));
            if (stat(path_.c_str(), &opened_) != 0) throw StorageError("sqlite:" + path_ + ": cannot see the file it opened");
        } catch (...) {
            Close();
            throw;
        }
    }
    ~SqliteConnection() override { Close(); }

    std::vector<SqlRow> Run(Query query, const std::vector<SqlValue>& values) override {
        sqlite3_stmt* statement = statements_[static_cast<unsigned>(query)];
        // A run that threw left its statement unreset. Resetting keeps the old bindings, hence the
        // separate clearing: a parameter without a value reads as NULL.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (std::size_t k = 0; k < values.size(); ++k) Bind(statement, static_cast<int>(k + 1), values[k]);
        std::vector<SqlRow> rows;
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) Fail(step);
            SqlRow row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                // Numbers arrive as decimal text too; a null pointer is an SQL NULL, which stays
                // distinct from an empty string.
                if (text)
                    row.emplace_back(std::string(reinterpret_cast<const char*>(text)));
                else
                    row.emplace_back(std::nullopt);
            }
            rows.push_back(std::move(row));
        }
        // Ends the statement now, so that outside a transaction it does not keep its read lock
        // until the next run.
        sqlite3_reset(statement);
        return rows;
    }

    void Begin(bool writes) override {
        if (writes) writing_ = std::unique_lock(*writers_);
        try {
            // IMMEDIATE takes the file's write lock up front, so a transaction that reads first
            // cannot fail later when it turns to writing.
            Exec(writes ? "BEGIN IMMEDIATE" : "BEGIN");
        } catch (...) {
            // After a failed Begin there is no transaction to end, so the turn is given back here.
            if (writing_) writing_.unlock();
            throw;
        }
    }
    void Commit() override {
        try {
            Exec("COMMIT");
        } catch (...) {
            // A COMMIT that fails can leave the transaction open; rolling back closes it and
            // releases the writers' mutex.
            Rollback();
            throw;
        }
        if (writing_) writing_.unlock();
    }
    void Rollback() noexcept override {
        // SQLite rolls back by itself on some errors. Autocommit is then on again, and a ROLLBACK
        // would fail and mark a usable connection broken.
        if (sqlite3_get_autocommit(db_) == 0 && sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
            broken_ = true;
        if (writing_) writing_.unlock();
    }
    // A writing transaction holds the whole file already (BEGIN IMMEDIATE).
    void LockBoard(const std::string&) override {}
    void Savepoint() override { Exec("SAVEPOINT batched"); }
    void ReleaseSavepoint() override { Exec("RELEASE batched"); }
    void RollbackToSavepoint() override {
        // ROLLBACK TO undoes the work but leaves the savepoint standing; the release removes it,
        // so they do not pile up within a batch.
        Exec("ROLLBACK TO batched");
        Exec("RELEASE batched");
    }
    // An open handle keeps reaching a deleted file, so the path's device and inode are compared
    // with those noted at opening.
    void CheckFile() override {
        struct stat now {};
        if (stat(path_.c_str(), &now) != 0 || now.st_dev != opened_.st_dev || now.st_ino != opened_.st_ino)
            throw StorageError("sqlite:" + path_ + ": the file was deleted or replaced since the server opened it; "
                               "restart the server to open it again");
    }
    bool Broken() const override { return broken_; }

private:
    bool HasNameKey() {
        sqlite3_stmt* statement = nullptr;
        constexpr const char* kAsk = "SELECT 1 FROM pragma_table_info('players') WHERE name = 'name_key'";
        if (sqlite3_prepare_v2(db_, kAsk, -1, &statement, nullptr) != SQLITE_OK)
            throw StorageError(std::string("sqlite: ") + sqlite3_errmsg(db_));
        const int step = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (step != SQLITE_ROW && step != SQLITE_DONE) throw StorageError(std::string("sqlite: ") + sqlite3_errmsg(db_));
        return step == SQLITE_ROW;
    }
    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string why = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw StorageError("sqlite: " + why);
        }
    }
    void Prepare(Query query) {
        // SQLite reads the shared text's $N as ?N.
        std::string sql(QueryText(query));
        // SQLite numbers $N parameters by first appearance: in "$2 ... $1", $2 would get index 1.
        // As ?2 it keeps index 2, which Run fills from values[1].
        for (char& c : sql)
            if (c == '$') c = '?';
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK)
            throw StorageError(std::string("sqlite: preparing \"") + sql + "\": " + sqlite3_errmsg(db_));
        statements_[static_cast<unsigned>(query)] = statement;
    }
    void Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
        const int bound = std::holds_alternative<std::int64_t>(value)
                              ? sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value))
                              : sqlite3_bind_text(statement, index, std::get<std::string>(value).data(),
                                                  static_cast<int>(std::get<std::string>(value).size()), SQLITE_TRANSIENT);
        if (bound != SQLITE_OK) Fail(bound);
    }
    [[noreturn]] void Fail(int code) {
        throw StorageError(std::string("sqlite: ") + (code == SQLITE_BUSY ? "the database stayed busy: " : "") +
                           sqlite3_errmsg(db_));
    }
    void Close() {
        // Statements go first, because sqlite3_close refuses a handle that still has some. Null
        // pointers are harmless, so a half-opened connection can be closed too.
        for (sqlite3_stmt*& statement : statements_) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
        sqlite3_close(db_);
        db_ = nullptr;
    }

    std::string path_;
    struct stat opened_ {};  // which file it was, to tell it from one put in its place
    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, static_cast<int>(Query::Count)> statements_{};
    std::shared_ptr<std::mutex> writers_;
    // Owns the mutex only during a writing transaction. Declared after writers_, so it lets go
    // before the mutex can be destroyed.
    std::unique_lock<std::mutex> writing_;
    bool broken_ = false;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path, std::shared_ptr<std::mutex> writers) {
    return std::make_unique<SqliteConnection>(path, std::move(writers));
}

}  // namespace qv::services
