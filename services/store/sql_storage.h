// The storage's rules once, over either database's connections.
#pragma once

#include "services/store/connection_pool.h"
#include "services/store/storage.h"

namespace qv::services {

class SqlStorage : public Storage {
public:
    SqlStorage(ConnectionPool::Opener open, int connections) : pool_(std::move(open), connections) {}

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

    ConnectionPool pool_;
};

}  // namespace qv::services
