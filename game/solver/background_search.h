// A search run off the frame loop, for the hint: on a thread of its own natively, in the page's
// solver worker in the browser (platform/web/solver_worker/), which runs the same `SearchRun`. The
// board's tables are made by the search itself when not given, and handed back with the answer
// for the next search on the board (the worker keeps its own). The first `always` budgets are each
// tried, and the shortest way kept; the others only while no way is found. A proved way ends it.
//
// Whether a poll waits for the answer is the game's one setting: a frontend that replays (the
// headless runner, the tests) waits, so that the answer comes at the same frame on every run; a
// window goes on drawing and takes the answer at the first frame after it is ready. A page never
// waits: it must go on drawing.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "game/solver/solver.h"

namespace qv::solver {

struct SearchAnswer {
    std::shared_ptr<const BoardTables> tables;
    Solution solution;
};

// What a hint's search is asked: the board, where from, and how hard to try.
struct SearchAsk {
    Puzzle puzzle;
    Position from;
    std::vector<SearchBudget> budgets;
    std::size_t always = 1;
    std::size_t perimeterPositions = 0;
};

// One hint's search, stepped by whoever runs it.
class SearchRun {
public:
    SearchRun(std::shared_ptr<const BoardTables> tables, SearchAsk ask);
    ~SearchRun();
    SearchRun(SearchRun&&) noexcept;
    SearchRun& operator=(SearchRun&&) noexcept;

    // Goes on for up to about `positions` positions; true once the search has ended.
    bool Step(std::size_t positions);
    const Solution& solution() const { return solution_; }
    // The board's tables, once the first step has made them.
    const std::shared_ptr<const BoardTables>& tables() const { return tables_; }

private:
    void Keep(Solution s);

    std::shared_ptr<const BoardTables> tables_;
    SearchAsk ask_;
    std::size_t attempt_ = 0;
    std::unique_ptr<Search> search_;
    Solution solution_;
};

class BackgroundSearch {
public:
    BackgroundSearch(std::shared_ptr<const BoardTables> tables, Puzzle puzzle, Position from,
                     std::vector<SearchBudget> budgets, std::size_t always, std::size_t perimeterPositions);
    // Stops the search at its next step and waits for the thread.
    ~BackgroundSearch();
    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;

    // The answer, once the search has ended: waited for when polls wait.
    const std::optional<SearchAnswer>& Poll();

    static void SetPollsWait(bool wait);
    static bool PollsWait();

private:
    struct Work;
    std::unique_ptr<Work> work_;
    std::optional<SearchAnswer> answer_;
};

}  // namespace qv::solver
