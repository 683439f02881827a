// A connection to an SQLite file: write-ahead log, every commit on disk before it returns.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "services/store/sql_connection.h"

namespace qv::services {

// Opens `path` (made when missing, with the tables). The connections of one process that share
// `writers` take turns to write; other processes queue on the file's lock.
std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path, std::shared_ptr<std::mutex> writers);

}  // namespace qv::services
