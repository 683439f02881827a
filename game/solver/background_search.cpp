/*
 * Runs one search through a list of budgets, in slices, on a thread of its own. The stepped run
 * keeps the best answer and the highest lower bound across attempts; the thread loops over it
 * until it ends or is told to stop. The owner polls for the answer, and reads the run only after
 * joining the thread.
 */
#include "game/solver/background_search.h"

#include <algorithm>
#include <climits>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace qv::solver {

namespace {

std::atomic<bool> pollsWait{true};

}  // namespace

void BackgroundSearch::SetPollsWait(bool wait) { pollsWait = wait; }
bool BackgroundSearch::PollsWait() { return pollsWait; }

SearchRun::SearchRun(std::shared_ptr<const BoardTables> tables, SearchAsk ask)
    : tables_(std::move(tables)), ask_(std::move(ask)) {}
SearchRun::~SearchRun() = default;
SearchRun::SearchRun(SearchRun&&) noexcept = default;
SearchRun& SearchRun::operator=(SearchRun&&) noexcept = default;

// Keeps the shorter of two answers; a proved one stands.
void SearchRun::Keep(Solution s) {
    const bool first = attempt_ == 0;
    if (first || (s.found && (!solution_.found || s.moves.size() < solution_.moves.size()))) {
        s.proved = s.proved || (solution_.proved && s.moves.size() == solution_.moves.size());
        // A bound on the start position holds whichever attempt proved it, so the highest is kept.
        s.atLeast = std::max(s.atLeast, first ? 0 : solution_.atLeast);
        solution_ = std::move(s);
    } else {
        solution_.atLeast = std::max(solution_.atLeast, s.atLeast);
    }
    // A failed attempt can prove an earlier answer: 12 moves found, then a bound of 12 from a
    // later budget.
    if (solution_.found && solution_.atLeast >= static_cast<int>(solution_.moves.size())) solution_.proved = true;
}

// Stop calling once this returns true: with budgets left, another call would start the next one.
bool SearchRun::Step(std::size_t positions) {
    if (!tables_) tables_ = std::make_shared<const BoardTables>(ask_.puzzle, ask_.perimeterPositions);
    while (attempt_ < ask_.budgets.size()) {
        if (!search_) search_ = std::make_unique<Search>(tables_, ask_.from, ask_.budgets[attempt_]);
        // Out of positions for now; search_ is kept, so the next call resumes the same attempt.
        if (!search_->Step(positions)) return false;
        Keep(search_->Result());
        search_.reset();
        ++attempt_;
        if (solution_.proved || solution_.atLeast == INT_MAX) break;  // the shortest, or no way at all
        if (solution_.found && attempt_ >= ask_.always) break;
    }
    return true;
}

// The page's build asks its solver worker instead (background_search_page.cpp).
#ifndef __EMSCRIPTEN__

namespace {

// A search's share between two looks at whether it is still wanted.
constexpr std::size_t kStepPositions = 20'000;

}  // namespace

struct BackgroundSearch::Work {
    SearchRun run;
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    std::thread thread;

    Work(std::shared_ptr<const BoardTables> tables, SearchAsk ask) : run(std::move(tables), std::move(ask)) {}

    void Run() {
        while (!stop && !run.Step(kStepPositions)) {
        }
        ended = true;
    }
};

BackgroundSearch::BackgroundSearch(std::shared_ptr<const BoardTables> tables, Puzzle puzzle, Position from,
                                   std::vector<SearchBudget> budgets, std::size_t always, std::size_t perimeterPositions)
    : work_(std::make_unique<Work>(std::move(tables), SearchAsk{std::move(puzzle), std::move(from), std::move(budgets),
                                                                always, perimeterPositions})) {
    // The thread holds a bare pointer to Work, so Work must outlive it; the destructor joins
    // before freeing it.
    work_->thread = std::thread([work = work_.get()] { work->Run(); });
}

BackgroundSearch::~BackgroundSearch() {
    work_->stop = true;
    // Poll has already joined the thread if it delivered an answer.
    if (work_->thread.joinable()) work_->thread.join();
}

const std::optional<SearchAnswer>& BackgroundSearch::Poll() {
    // Returning early also keeps the thread from being joined twice.
    if (answer_) return answer_;
    if (!PollsWait() && !work_->ended) return answer_;
    work_->thread.join();
    answer_ = SearchAnswer{work_->run.tables(), work_->run.solution()};
    return answer_;
}

#endif

}  // namespace qv::solver
