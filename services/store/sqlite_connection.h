// A connection to an SQLite file: write-ahead log, every commit on disk before it returns.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "services/store/sql_connection.h"
#include "services/store/sqlite_checkpointer.h"

namespace qv::services {

// Opens `path` (made when missing, with the tables). The connections of one process that share
// `writers` take turns to write; other processes queue on the file's lock. With `checkpointer`,
// the connection's commits leave copying the log back into the file to it.
std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path, std::shared_ptr<std::mutex> writers,
                                          std::shared_ptr<SqliteCheckpointer> checkpointer = nullptr);

}  // namespace qv::services
