// The storage's rules once, over either database's connections.
#pragma once

#include "services/store/board_batches.h"
#include "services/store/connection_pool.h"
#include "services/store/group_commit_writer.h"
#include "services/store/rank_index.h"
#include "services/store/storage.h"
#include "services/store/write_queue.h"

namespace qv::services {

class SqlStorage : public Storage, private BatchObserver {
public:
    enum class Writes {
        EachOnItsOwn,  // a transaction per write on a pooled connection, a board's submissions
                       // that wait together in one, ranks from an index in memory caught up
                       // with the other servers' writes (PostgreSQL)
        GroupCommit,   // one writer of their own, a commit per batch, ranks from an index
                       // in memory (SQLite: this server's writes are the file's)
    };
    SqlStorage(const ConnectionPool::Opener& open, int connections, Writes writes);

    void Ping() override;
    std::optional<PlayerId> AddPlayer(const std::string& name, const std::string& tokenHash) override;
    RenameOutcome RenamePlayer(PlayerId player, const std::string& name) override;
    std::optional<PlayerId> PlayerOfToken(const std::string& tokenHash) override;
    SubmitResult Submit(const Submission& submission) override;
    void SubmitThen(const Submission& submission, SubmitDone done) override;
    std::vector<BoardEntry> Ranks(const std::string& leaderboard, std::int64_t first, int count) override;
    std::optional<std::int64_t> RankOf(const std::string& leaderboard, PlayerId player) override;
    std::vector<BoardEntry> TopAndAround(const std::string& leaderboard, int top, std::optional<PlayerId> player,
                                         int span) override;
    std::int64_t CountAtMost(const std::string& leaderboard, int score) override;

private:
    // Runs `work` on a pooled connection; when a connection that idled turns out broken, once
    // more on a fresh one, so that a database restarted since answers at once. Every write is
    // safe to run again: a submission counts once, whoever sent it first.
    template <class Work>
    auto OnConnection(Work&& work);
    void Write(const WriteWork& work);
    SubmitResult CountedWithIndex(SqlConnection& db, const Submission& s);
    void RunBoardBatch(std::vector<BatchedSubmission>& batch);
    // False when the index misjudged the batch, which is then taken back.
    bool RecordTogether(std::vector<BatchedSubmission>& batch);
    void CatchUp(SqlConnection& db, const std::string& board);
    static std::vector<BoardEntry> Named(SqlConnection& db, const std::vector<RankedKey>& ranked);
    void LoadRanks();
    void KeyOldNames();

    void WriteStarted() override { pendingMark_ = pending_.size(); }
    void WriteTakenBack() override { pending_.resize(pendingMark_); }
    void BatchCommitted() override;
    void BatchTakenBack() override { pending_.clear(); }

    ConnectionPool pool_;  // reads, and writes each on its own
    std::unique_ptr<RankIndex> ranks_;
    // Other servers write the database too: the index catches up before it answers.
    bool sharedDatabase_ = false;
    // The writer thread's own: the rank changes of the batch under way.
    std::vector<RankChange> pending_;
    std::size_t pendingMark_ = 0;
    std::unique_ptr<WriteQueue> writer_;
    std::unique_ptr<BoardBatches> boardBatches_;
};

}  // namespace qv::services
