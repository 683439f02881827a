// Submissions to one board take its lock in turn, each to its commit, so those that wait together
// go in one transaction with one commit: the first of them runs the batch of all that waited with
// it, on its own thread, and the others wait for its commit. Boards do not wait for each other.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <map>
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

private:
    struct Job {
        const Submission* submission;
        BatchedSubmission outcome;
        bool done = false;
    };
    struct Board {
        std::deque<Job*> waiting;
        bool running = false;
    };
    void Lead(std::unique_lock<std::mutex>& lock, Board& board);

    RunBatch run_;
    std::size_t batchLimit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Board> boards_;
};

}  // namespace qv::services
