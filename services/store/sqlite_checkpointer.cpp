#include "services/store/sqlite_checkpointer.h"

#include <sqlite3.h>

#include <cstdio>

#include "services/store/storage.h"

namespace qv::services {

SqliteCheckpointer::SqliteCheckpointer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_all();
    thread_.join();
}

void SqliteCheckpointer::Watch(sqlite3* db) {
    char* message = nullptr;
    if (sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw StorageError("sqlite: " + why);
    }
    sqlite3_wal_hook(
        db,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<SqliteCheckpointer*>(self)->LogGrew(pages);
            return SQLITE_OK;
        },
        this);
}

void SqliteCheckpointer::LogGrew(int pages) {
    if (pages < kPagesBeforeCopy) return;
    {
        std::lock_guard lock(mutex_);
        due_ = true;
    }
    wanted_.notify_one();
}

// PASSIVE: copies what no reader still needs and never waits for a writer, nor makes one wait.
// The file is opened once there is a log to copy: at the first start it does not exist yet.
void SqliteCheckpointer::Run() {
    sqlite3* db = nullptr;
    bool told = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [&] { return due_ || stopping_; });
        if (stopping_) break;
        due_ = false;
        lock.unlock();
        // A connection finds the log only once it reads the file: until then it has nothing to copy.
        if (!db && (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
                    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)) {
            if (!told)
                std::fprintf(stderr, "quorvel-services: sqlite:%s: cannot open the file to copy its log back: %s\n",
                             path_.c_str(), db ? sqlite3_errmsg(db) : "out of memory");
            told = true;
            sqlite3_close(db);
            db = nullptr;
        }
        if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    sqlite3_close(db);
}

}  // namespace qv::services
