// The page's build: the hint's search is asked of the solver worker (platform/web/js/solver.js),
// which runs the same SearchRun in a WebAssembly module of its own, so this module links no solver
// and the page never stops drawing. The worker keeps the board's tables between searches.
#ifdef __EMSCRIPTEN__

#include <cstdint>

#include "game/solver/background_search.h"
#include "game/solver/search_message.h"

// The page's side, in platform/web/js/solver.js.
extern "C" {
int qv_search_ask(const std::int32_t* words, int count);
// The answer's length in words once it has come; -1 while it has not, -2 when the worker could
// not run the search (it did not load, or refused the ask).
int qv_search_answer_size(int id);
// Copies the answer into `words` and forgets it.
void qv_search_answer_copy(int id, std::int32_t* words);
void qv_search_drop(int id);
}

namespace qv::solver {

namespace {

constexpr int kPending = -1;

}  // namespace

struct BackgroundSearch::Work {
    int id = 0;
};

BackgroundSearch::BackgroundSearch(std::shared_ptr<const BoardTables>, Puzzle puzzle, Position from,
                                   std::vector<SearchBudget> budgets, std::size_t always, std::size_t perimeterPositions)
    : work_(std::make_unique<Work>()) {
    const SearchWords words =
        WriteAsk({std::move(puzzle), std::move(from), std::move(budgets), always, perimeterPositions});
    work_->id = qv_search_ask(words.data(), static_cast<int>(words.size()));
}

BackgroundSearch::~BackgroundSearch() {
    if (!answer_) qv_search_drop(work_->id);
}

const std::optional<SearchAnswer>& BackgroundSearch::Poll() {
    if (answer_) return answer_;
    const int size = qv_search_answer_size(work_->id);
    if (size == kPending) return answer_;
    std::optional<Solution> solution;
    if (size >= 0) {
        SearchWords words(static_cast<std::size_t>(size));
        qv_search_answer_copy(work_->id, words.data());
        solution = ReadSolution(words.data(), words.size());
    } else {
        qv_search_drop(work_->id);
    }
    // No answer the game can read is no way found: the hint says so, and asking again tries again.
    answer_ = SearchAnswer{nullptr, solution ? std::move(*solution) : Solution{}};
    return answer_;
}

}  // namespace qv::solver

#endif
