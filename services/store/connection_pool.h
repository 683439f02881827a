// Connections shared by the server's threads: a request leases one, and gives it back when done;
// a broken one is dropped and a new one opened on a later lease.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "services/store/sql_connection.h"

namespace qv::services {

class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;

    ConnectionPool(Opener open, int size) : open_(std::move(open)), free_slots_(size > 0 ? size : 1) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection, bool reused)
            : pool_(pool), connection_(std::move(connection)), reused_(reused) {}
        ~Lease() { pool_.GiveBack(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() const { return *connection_; }
        SqlConnection* operator->() const { return connection_.get(); }
        // Whether the connection served earlier requests: one that idled may have lost its
        // database meanwhile (a restart), which only its next statement tells.
        bool reused() const { return reused_; }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<SqlConnection> connection_;
        bool reused_;
    };

    // Waits for a free connection; opens one when none is idle (throws StorageError if it cannot).
    Lease Take() {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return free_slots_ > 0; });
        --free_slots_;
        if (!idle_.empty()) {
            std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection), true);
        }
        lock.unlock();
        try {
            return Lease(*this, open_(), false);
        } catch (...) {
            GiveBack(nullptr);
            throw;
        }
    }

    // Closes the idle connections: once one is found broken, the others that idled as long are
    // likely broken too.
    void DropIdle() {
        std::vector<std::unique_ptr<SqlConnection>> dropped;
        std::lock_guard lock(mutex_);
        dropped.swap(idle_);
    }

private:
    void GiveBack(std::unique_ptr<SqlConnection> connection) {
        {
            std::lock_guard lock(mutex_);
            if (connection && !connection->Broken()) idle_.push_back(std::move(connection));
            ++free_slots_;
        }
        freed_.notify_one();
    }

    Opener open_;
    std::mutex mutex_;
    std::condition_variable freed_;
    int free_slots_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

}  // namespace qv::services
