// How the storage's writes reach the database: each write is a piece of work on a connection,
// run inside a transaction and committed before Write returns.
#pragma once

#include <exception>
#include <functional>

#include "services/store/sql_connection.h"

namespace qv::services {

using WriteWork = std::function<void(SqlConnection&)>;
// Told once a write is committed, or (non-null) what it failed on.
using WriteDone = std::function<void(std::exception_ptr failure)>;

class WriteQueue {
public:
    virtual ~WriteQueue() = default;
    // Runs `work` in a writing transaction; returns once it is committed and on disk. Throws
    // StorageError (work's own, or the database's) with nothing of `work` kept.
    virtual void Write(const WriteWork& work) = 0;
    // The same without waiting: `done` is told on the thread that committed it.
    virtual void WriteThen(WriteWork work, WriteDone done) = 0;
};

}  // namespace qv::services
