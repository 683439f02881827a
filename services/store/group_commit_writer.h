// One writer for a database that takes one at a time (SQLite): a thread of its own drains a queue
// of writes, runs as many as are waiting in one transaction, each under a savepoint of its own
// (one that fails takes back only itself), and commits them with one sync to disk. A write
// waits for the commit of its batch before it returns, or is told of it on the writer's thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "services/store/write_queue.h"

namespace qv::services {

// Told, on the writer's thread, what becomes of the writes: what a write kept beside the database
// (a rank index) is kept once its batch is committed, and dropped with a write taken back.
class BatchObserver {
public:
    virtual ~BatchObserver() = default;
    virtual void WriteStarted() = 0;
    virtual void WriteTakenBack() = 0;
    virtual void BatchCommitted() = 0;
    virtual void BatchTakenBack() = 0;
};

class GroupCommitWriter : public WriteQueue {
public:
    // `connection` is the writer's own, used only by its thread; `observer`, if any, outlives it.
    explicit GroupCommitWriter(std::unique_ptr<SqlConnection> connection, BatchObserver* observer = nullptr,
                               std::size_t batchLimit = 512);
    ~GroupCommitWriter() override;

    void Write(const WriteWork& work) override;
    void WriteThen(WriteWork work, WriteDone done) override;

private:
    struct Job {
        const WriteWork* work;
        std::exception_ptr failure;
        bool done = false;
        // A write no one waits for: its own work, and whom to tell.
        WriteWork owned;
        WriteDone then;
    };

    void Drain();
    void RunBatch(std::deque<Job*>& batch);
    void Finish(std::deque<Job*>& batch, std::exception_ptr failure);

    std::unique_ptr<SqlConnection> connection_;
    BatchObserver* observer_;
    std::size_t batchLimit_;
    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    std::deque<Job*> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace qv::services
