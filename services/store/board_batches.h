// Submissions to one board take its lock in turn, each to its commit, so those that wait together
// go in one transaction with one commit: the one that finds the board idle runs the batch of all
// that waited with it, on its own thread, and the next batches as long as more wait; the others
// are told of their commit without a thread of theirs waiting. Boards do not wait for each other.
#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/store/storage.h"

namespace qv::services {

// The outcome of one submission of a batch: its result, or what it failed on.
struct BatchedSubmission {
    const Submission* submission = nullptr;
    SubmitResult result;
    std::exception_ptr failure;
};

class BoardBatches {
public:
    // Runs one board's batch and commits it; throws StorageError when nothing of it was kept.
    using RunBatch = std::function<void(std::vector<BatchedSubmission>& batch)>;

    explicit BoardBatches(RunBatch run, std::size_t batchLimit = 256) : run_(std::move(run)), batchLimit_(batchLimit) {}

    // Returns once the submission's batch is committed; throws what it failed on.
    SubmitResult Submit(const Submission& submission);
    // Calls `done` once the submission's batch is committed (or failed), on the thread that ran
    // the batch: the caller's own when it found the board idle, which returns after it.
    void SubmitThen(const Submission& submission, SubmitDone done);

private:
    struct Job {
        Submission submission;
        SubmitDone done;
    };
    struct Board {
        std::deque<std::unique_ptr<Job>> waiting;
        bool running = false;
    };
    // Runs the board's batches until none waits.
    void Lead(std::unique_lock<std::mutex>& lock, Board& board);

    RunBatch run_;
    std::size_t batchLimit_;
    std::mutex mutex_;
    std::map<std::string, Board> boards_;
};

}  // namespace qv::services
