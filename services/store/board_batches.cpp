/*
 * Groups the submissions to one board into batches, run on the threads of the callers. SubmitThen
 * queues a job and, if the board is idle, runs its batches through Lead; Submit does the same and
 * waits on a future. `mutex_` guards the boards and their queues, but is released while a batch
 * runs and its callers are told.
 */
#include "services/store/board_batches.h"

#include <future>

namespace qv::services {

SubmitResult BoardBatches::Submit(const Submission& submission) {
    std::promise<SubmitResult> promise;
    std::future<SubmitResult> answered = promise.get_future();
    SubmitThen(submission, [&promise](const SubmitResult& result, std::exception_ptr failure) {
        if (failure) return promise.set_exception(failure);
        promise.set_value(result);
    });
    return answered.get();
}

void BoardBatches::SubmitThen(const Submission& submission, SubmitDone done) {
    std::unique_lock lock(mutex_);
    // A std::map keeps its elements in place and no board is erased here, so this reference holds
    // while Lead lets go of the lock.
    Board& board = boards_[submission.leaderboard];
    board.waiting.push_back(std::make_unique<Job>(Job{submission, std::move(done)}));
    // A batch under way takes this one with its next; its thread is told of the commit.
    if (board.running) return;
    Lead(lock, board);
}

void BoardBatches::Lead(std::unique_lock<std::mutex>& lock, Board& board) {
    board.running = true;
    while (!board.waiting.empty()) {
        std::vector<std::unique_ptr<Job>> jobs;
        while (!board.waiting.empty() && jobs.size() < batchLimit_) {
            jobs.push_back(std::move(board.waiting.front()));
            board.waiting.pop_front();
        }
        lock.unlock();
        std::vector<BatchedSubmission> batch;
        batch.reserve(jobs.size());
        for (const auto& job : jobs) batch.push_back({&job->submission, {}, nullptr});
        std::exception_ptr failure;
        try {
            run_(batch);
        } catch (...) {
            failure = std::current_exception();
        }
        for (std::size_t k = 0; k < jobs.size(); ++k) {
            // A throw from `run_` fails the whole batch alike; otherwise each job has its own
            // failure, if any.
            std::exception_ptr failed = failure ? failure : batch[k].failure;
            try {
                jobs[k]->done(batch[k].result, failed);
            } catch (...) {
                // Whoever is told answers its own client; one that cannot must not strand the rest.
            }
        }
        lock.lock();
    }
    // Cleared under the same lock that saw the queue empty: a submission is either taken by the
    // loop or finds the board idle and leads it.
    board.running = false;
}

}  // namespace qv::services
