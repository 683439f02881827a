// A board's submissions that arrive while its batch commits go together in the next batch, and
// no caller's thread waits for a commit: the thread running the batches tells each of its own.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "services/store/board_batches.h"

namespace qv::services::test {
namespace {

struct Told {
    SubmitResult result;
    std::exception_ptr failure;
    std::thread::id on;
};

// A batch runner that holds its first batch until let go, and ranks each submission by its score.
struct HeldRunner {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false, released = false;
    std::vector<std::size_t> sizes;
    std::string refused;  // a submission id that fails alone
    bool failAll = false;

    void Run(std::vector<BatchedSubmission>& batch) {
        std::unique_lock lock(mutex);
        sizes.push_back(batch.size());
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        if (failAll) throw StorageError("the commit failed");
        for (BatchedSubmission& one : batch) {
            one.result.answer.rank = one.submission->score;
            if (one.submission->id == refused) one.failure = std::make_exception_ptr(StorageError("refused"));
        }
    }
};

Submission Numbered(int k) { return {k, "s" + std::to_string(k), "board", k, "digest"}; }

// Submits 0 from a thread of its own, which runs the batches; 1 to 9 from this thread while the
// first commits. Returns what each was told.
std::vector<Told> SubmitTen(HeldRunner& runner, std::thread::id& leader) {
    BoardBatches batches([&](std::vector<BatchedSubmission>& batch) { runner.Run(batch); });
    std::mutex toldMutex;
    std::vector<Told> told(10);
    const auto tell = [&](int k) {
        return [&, k](const SubmitResult& result, std::exception_ptr failure) {
            std::lock_guard lock(toldMutex);
            told[static_cast<std::size_t>(k)] = {result, failure, std::this_thread::get_id()};
        };
    };
    std::thread first([&] { batches.SubmitThen(Numbered(0), tell(0)); });
    leader = first.get_id();
    {
        std::unique_lock lock(runner.mutex);
        runner.changed.wait(lock, [&] { return runner.started; });
    }
    // Each returns at once though its batch has not even begun: a caller that waited would hang here.
    for (int k = 1; k < 10; ++k) batches.SubmitThen(Numbered(k), tell(k));
    {
        std::lock_guard lock(runner.mutex);
        runner.released = true;
    }
    runner.changed.notify_all();
    first.join();
    return told;
}

TEST(BoardBatches, SubmissionsArrivingDuringACommitShareTheNextAndNoCallerWaits) {
    HeldRunner runner;
    runner.refused = "s4";
    std::thread::id leader;
    const std::vector<Told> told = SubmitTen(runner, leader);
    EXPECT_EQ(runner.sizes, (std::vector<std::size_t>{1, 9}));
    for (int k = 0; k < 10; ++k) {
        const Told& one = told[static_cast<std::size_t>(k)];
        EXPECT_EQ(one.on, leader) << k << " was told on another thread than the batches'";
        EXPECT_EQ(one.failure != nullptr, k == 4) << k << ": only the refused one fails";
        if (!one.failure) {
            EXPECT_EQ(one.result.answer.rank, k);
        }
    }
}

TEST(BoardBatches, ABatchThatCannotCommitFailsEachOfItsSubmissions) {
    HeldRunner runner;
    runner.failAll = true;
    std::thread::id leader;
    for (const Told& one : SubmitTen(runner, leader)) EXPECT_NE(one.failure, nullptr);
}

TEST(BoardBatches, AWaitingSubmitReturnsItsOwnResult) {
    BoardBatches batches([](std::vector<BatchedSubmission>& batch) {
        for (BatchedSubmission& one : batch) one.result.answer.rank = one.submission->score;
    });
    EXPECT_EQ(batches.Submit(Numbered(7)).answer.rank, 7);
}

}  // namespace
}  // namespace qv::services::test
