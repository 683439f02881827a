#include "game/solver/background_search.h"

#include <algorithm>
#include <climits>

#include "game/solver/budgets.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define QUORVEL_SEARCH_THREAD 0
#else
#define QUORVEL_SEARCH_THREAD 1
#include <thread>
#endif

namespace qv::solver {

namespace {

std::atomic<bool> pollsWait{true};

// A search's share between two looks at whether it is still wanted.
constexpr std::size_t kStepPositions = 20'000;

}  // namespace

void BackgroundSearch::SetPollsWait(bool wait) { pollsWait = wait; }
bool BackgroundSearch::PollsWait() { return pollsWait; }

struct BackgroundSearch::Work {
    std::shared_ptr<const BoardTables> tables;
    Puzzle puzzle;
    Position from;
    std::vector<SearchBudget> budgets;
    std::size_t always;
    std::size_t perimeterPositions;
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    // Stepped on the caller's thread where there is no other.
    std::size_t attempt = 0;
    std::unique_ptr<Search> search;
    Solution solution;
#if QUORVEL_SEARCH_THREAD
    std::thread thread;
#endif

    Work(std::shared_ptr<const BoardTables> t, Puzzle p, Position f, std::vector<SearchBudget> b, std::size_t a,
         std::size_t positions)
        : tables(std::move(t)), puzzle(std::move(p)), from(std::move(f)), budgets(std::move(b)), always(a),
          perimeterPositions(positions) {}

    // Keeps the shorter of two answers; a proved one stands.
    void Keep(Solution s) {
        const bool first = attempt == 0;
        if (first || (s.found && (!solution.found || s.moves.size() < solution.moves.size()))) {
            s.proved = s.proved || (solution.proved && s.moves.size() == solution.moves.size());
            s.atLeast = std::max(s.atLeast, first ? 0 : solution.atLeast);
            solution = std::move(s);
        } else {
            solution.atLeast = std::max(solution.atLeast, s.atLeast);
        }
        if (solution.found && solution.atLeast >= static_cast<int>(solution.moves.size())) solution.proved = true;
    }

    // Goes on with the search for up to `positions` positions; true once it has ended.
    bool Step(std::size_t positions) {
        if (!tables) tables = std::make_shared<const BoardTables>(puzzle, perimeterPositions);
        while (attempt < budgets.size()) {
            if (!search) search = std::make_unique<Search>(tables, from, budgets[attempt]);
            if (!search->Step(positions)) return false;
            Keep(search->Result());
            search.reset();
            ++attempt;
            if (solution.proved || solution.atLeast == INT_MAX) break;  // the shortest, or no way at all
            if (solution.found && attempt >= always) break;
        }
        return true;
    }

    void Run() {
        while (!stop && !Step(kStepPositions)) {
        }
        ended = true;
    }
};

BackgroundSearch::BackgroundSearch(std::shared_ptr<const BoardTables> tables, Puzzle puzzle, Position from,
                                   std::vector<SearchBudget> budgets, std::size_t always, std::size_t perimeterPositions)
    : work_(std::make_unique<Work>(std::move(tables), std::move(puzzle), std::move(from), std::move(budgets), always,
                                   perimeterPositions)) {
#if QUORVEL_SEARCH_THREAD
    work_->thread = std::thread([work = work_.get()] { work->Run(); });
#else
    // Each part costs a frame its time: one budget that finds a way is enough.
    work_->always = std::min<std::size_t>(work_->always, 1);
#endif
}

BackgroundSearch::~BackgroundSearch() {
    work_->stop = true;
#if QUORVEL_SEARCH_THREAD
    if (work_->thread.joinable()) work_->thread.join();
#endif
}

const std::optional<SearchAnswer>& BackgroundSearch::Poll() {
    if (answer_) return answer_;
#if QUORVEL_SEARCH_THREAD
    if (!PollsWait() && !work_->ended) return answer_;
    work_->thread.join();
#else
    // Without a thread the frame does a part of the search, whether or not polls wait: a page
    // must never stop drawing.
    if (!work_->Step(kHintPositionsPerFrame)) return answer_;
#endif
    answer_ = SearchAnswer{work_->tables, work_->solution};
    return answer_;
}

}  // namespace qv::solver
