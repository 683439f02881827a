// A connection to a PostgreSQL database, which several servers may share.
#pragma once

#include <memory>
#include <string>

#include "services/store/sql_connection.h"

namespace qv::services {

// Connects to `url` (a libpq connection URI) and prepares every statement.
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url);

// Makes the tables when they are missing; servers starting together take turns at it.
void MakePostgresTables(const std::string& url);

}  // namespace qv::services
