#include "services/store/board_batches.h"

namespace qv::services {

SubmitResult BoardBatches::Submit(const Submission& submission) {
    Job job{&submission, {&submission, {}, nullptr}};
    std::unique_lock lock(mutex_);
    Board& board = boards_[submission.leaderboard];
    board.waiting.push_back(&job);
    for (;;) {
        changed_.wait(lock, [&] { return job.done || !board.running; });
        if (job.done) break;
        Lead(lock, board);
    }
    if (job.outcome.failure) std::rethrow_exception(job.outcome.failure);
    return job.outcome.result;
}

void BoardBatches::Lead(std::unique_lock<std::mutex>& lock, Board& board) {
    board.running = true;
    std::vector<Job*> jobs;
    while (!board.waiting.empty() && jobs.size() < batchLimit_) {
        jobs.push_back(board.waiting.front());
        board.waiting.pop_front();
    }
    lock.unlock();
    std::vector<BatchedSubmission> batch;
    batch.reserve(jobs.size());
    for (Job* job : jobs) batch.push_back({job->submission, {}, nullptr});
    std::exception_ptr failure;
    try {
        run_(batch);
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        jobs[k]->outcome = batch[k];
        if (failure) jobs[k]->outcome.failure = failure;
        jobs[k]->done = true;
    }
    board.running = false;
    changed_.notify_all();
}

}  // namespace qv::services
