// The database a --db URL names.
#include <memory>
#include <mutex>

#include "services/store/postgres_connection.h"
#include "services/store/sql_storage.h"
#include "services/store/sqlite_connection.h"
#include "services/store/storage.h"

namespace qv::services {

namespace {

// compare stops at the end of `text`, so one shorter than the prefix is simply unequal.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::unique_ptr<Storage> OpenStorage(const std::string& url, int connections) {
    std::unique_ptr<Storage> storage;
    if (StartsWith(url, "sqlite:")) {
        // 7 is the length of "sqlite:", so "sqlite:scores.db" gives the path "scores.db".
        const std::string path = url.substr(7);
        if (path.empty()) throw StorageError("sqlite: needs a file: sqlite:PATH");
        // One mutex for every connection the opener makes: the lambda holds a shared pointer to
        // it, which keeps it alive as long as the opener.
        auto writers = std::make_shared<std::mutex>();
        storage = std::make_unique<SqlStorage>([path, writers] { return OpenSqlite(path, writers); }, connections,
                                               SqlStorage::Writes::GroupCommit);
    } else if (StartsWith(url, "postgresql://") || StartsWith(url, "postgres://")) {
        // Called here rather than in the opener, which runs again for each connection opened.
        MakePostgresTables(url);
        storage = std::make_unique<SqlStorage>([url] { return OpenPostgres(url); }, connections, SqlStorage::Writes::EachOnItsOwn);
    } else {
        throw StorageError("--db takes sqlite:PATH or postgresql://...");
    }
    // The first connection opens now: a database that cannot be reached stops the start.
    storage->Ping();
    return storage;
}

}  // namespace qv::services
