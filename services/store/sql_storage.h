// The storage's rules once, over either database's connections.
#pragma once

#include "services/store/connection_pool.h"
#include "services/store/storage.h"
#include "services/store/write_queue.h"

namespace qv::services {

class SqlStorage : public Storage {
public:
    enum class Writes {
        EachOnItsOwn,  // a transaction per write on a pooled connection (PostgreSQL)
        GroupCommit,   // one writer of their own, a commit per batch (SQLite)
    };
    SqlStorage(const ConnectionPool::Opener& open, int connections, Writes writes);

    void Ping() override;
    PlayerId AddPlayer(const std::string& name, const std::string& tokenHash) override;
    std::optional<PlayerId> PlayerOfToken(const std::string& tokenHash) override;
    SubmitResult Submit(const Submission& submission) override;
    std::vector<BoardEntry> Ranks(const std::string& leaderboard, std::int64_t first, int count) override;
    std::optional<std::int64_t> RankOf(const std::string& leaderboard, PlayerId player) override;

private:
    // Runs `work` on a pooled connection; when a connection that idled turns out broken, once
    // more on a fresh one, so that a database restarted since answers at once. Every write is
    // safe to run again: a submission counts once, whoever sent it first.
    template <class Work>
    auto OnConnection(Work&& work);
    void Write(const WriteWork& work);

    ConnectionPool pool_;  // reads, and writes each on its own
    std::unique_ptr<WriteQueue> writer_;
};

}  // namespace qv::services
