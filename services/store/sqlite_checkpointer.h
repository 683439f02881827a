// Copies an SQLite file's write-ahead log back into the file on a thread of its own. Left to
// itself SQLite does it inside the commit that fills the log past its mark: that commit waits for
// the copy and the file's sync to disk, and so does every write of its batch, and every write
// queued behind it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace qv::services {

class SqliteCheckpointer {
public:
    // The log's size, in pages, past which it is copied back (SQLite's own mark).
    static constexpr int kPagesBeforeCopy = 1000;

    explicit SqliteCheckpointer(std::string path);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // `db`'s commits leave the copying to this. Throws StorageError.
    void Watch(sqlite3* db);

private:
    void LogGrew(int pages);
    void Run();

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    bool due_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace qv::services
