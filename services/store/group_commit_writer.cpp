/*
 * Brings the writes of many threads onto one thread and one connection, and commits them in
 * batches. Write and WriteThen queue a Job; Drain takes up to `batchLimit_` of them, RunBatch runs
 * them in one transaction, and Finish wakes or calls whoever queued them. `mutex_` guards the
 * queue and the flags, and is not held while the database works.
 */
#include "services/store/group_commit_writer.h"

#include <string>
#include <vector>

#include "services/store/storage.h"

namespace qv::services {

// `thread_` is the last member declared, so everything Drain uses is built before the thread
// starts. A limit of 0 becomes 1, or Drain would take empty batches for ever.
GroupCommitWriter::GroupCommitWriter(std::unique_ptr<SqlConnection> connection, BatchObserver* observer, std::size_t batchLimit)
    : connection_(std::move(connection)),
      observer_(observer),
      batchLimit_(batchLimit > 0 ? batchLimit : 1),
      thread_([this] { Drain(); }) {}

// Returns only after Drain has emptied the queue and told those waiting.
GroupCommitWriter::~GroupCommitWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    thread_.join();
}

void GroupCommitWriter::Write(const WriteWork& work) {
    // The job lives on this stack; the queue may point to it because the wait below ends only once
    // Finish has set `done`.
    Job job{&work, nullptr, false, {}, {}};
    std::unique_lock lock(mutex_);
    if (stopping_) throw StorageError("the server is stopping");
    waiting_.push_back(&job);
    queued_.notify_one();
    finished_.wait(lock, [&] { return job.done; });
    if (job.failure) std::rethrow_exception(job.failure);
}

void GroupCommitWriter::WriteThen(WriteWork work, WriteDone done) {
    auto job = std::make_unique<Job>();
    job->owned = std::move(work);
    // Points into the job itself, which is on the heap and so stays put while queued.
    job->work = &job->owned;
    job->then = std::move(done);
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            // The queue holds plain pointers: ownership is let go here and taken up again in
            // Finish.
            waiting_.push_back(job.release());
            queued_.notify_one();
            return;
        }
    }
    job->then(std::make_exception_ptr(StorageError("the server is stopping")));
}

void GroupCommitWriter::Drain() {
    for (;;) {
        std::deque<Job*> batch;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            // What was queued before the stop is still written.
            if (waiting_.empty()) return;
            while (!waiting_.empty() && batch.size() < batchLimit_) {
                batch.push_back(waiting_.front());
                waiting_.pop_front();
            }
        }
        RunBatch(batch);
    }
}

void GroupCommitWriter::RunBatch(std::deque<Job*>& batch) {
    SqlConnection& db = *connection_;
    try {
        db.CheckFile();
        db.Begin(true);
        for (Job* job : batch) {
            db.Savepoint();
            if (observer_) observer_->WriteStarted();
            try {
                (*job->work)(db);
                db.ReleaseSavepoint();
            } catch (...) {
                // The failure stays with this job and the batch goes on. If the rollback to the
                // savepoint throws as well, the outer handler fails the whole batch.
                job->failure = std::current_exception();
                if (observer_) observer_->WriteTakenBack();
                db.RollbackToSavepoint();
            }
        }
        db.Commit();
    } catch (...) {
        // Nothing of the batch was kept: every write in it fails alike.
        db.Rollback();
        if (observer_) observer_->BatchTakenBack();
        Finish(batch, std::current_exception());
        return;
    }
    // Before the writes return, so that a read after one finds it.
    if (observer_) observer_->BatchCommitted();
    Finish(batch, nullptr);
}

void GroupCommitWriter::Finish(std::deque<Job*>& batch, std::exception_ptr failure) {
    std::vector<std::unique_ptr<Job>> told;
    {
        std::lock_guard lock(mutex_);
        for (Job* job : batch) {
            // With no failure of the batch, a job keeps the one its own write met.
            if (failure) job->failure = failure;
            if (job->then) {
                told.emplace_back(job);
            } else {
                // Once the lock is released the waiting Write may return and its job is gone, so
                // such a job is not touched after this.
                job->done = true;
            }
        }
    }
    finished_.notify_all();
    for (const auto& job : told) {
        try {
            job->then(job->failure);
        } catch (...) {
            // Whoever is told answers its own client; one that cannot must not stop the writer.
        }
    }
}

}  // namespace qv::services
