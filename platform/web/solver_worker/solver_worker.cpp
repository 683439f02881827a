// The solver worker's WebAssembly (quorvel-solver.wasm): the hint's search as the page's main
// module asks it (game/solver/search_message.h), stepped by js/solver_worker.js so that an ask the
// game no longer wants ends between two steps. The board's tables are kept for the next ask on the
// same board: a player asks again and again on one level.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/solver/background_search.h"
#include "game/solver/budgets.h"
#include "game/solver/search_message.h"

namespace {

// A step's share: a few milliseconds, so that a drop waits no longer.
constexpr std::size_t kStepPositions = 20'000;

std::optional<qv::solver::SearchRun> run;
std::shared_ptr<const qv::solver::BoardTables> tables;
qv::solver::SearchWords answer;

bool SameBoard(const qv::solver::Puzzle& a, const qv::solver::Puzzle& b) {
    return a.width() == b.width() && a.height() == b.height() && a.targets() == b.targets();
}

}  // namespace

// Starts a search; 0 when the ask cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE int qv_worker_begin(const std::int32_t* words, int count) {
    run.reset();
    auto ask = qv::solver::ReadAsk(words, count > 0 ? static_cast<std::size_t>(count) : 0);
    if (!ask || ask->from.size() != ask->puzzle.cells()) return 0;
    if (tables && !SameBoard(tables->puzzle(), ask->puzzle)) tables.reset();
    run.emplace(tables, std::move(*ask));
    return 1;
}

// Goes on with the search; 1 once it has ended, its answer then ready.
extern "C" EMSCRIPTEN_KEEPALIVE int qv_worker_step() {
    if (!run) return 1;
    if (!run->Step(kStepPositions)) return 0;
    tables = run->tables();
    answer = qv::solver::WriteSolution(run->solution());
    run.reset();
    return 1;
}

// The last answer's words; their count in `count`.
extern "C" EMSCRIPTEN_KEEPALIVE const std::int32_t* qv_worker_answer(int* count) {
    *count = static_cast<int>(answer.size());
    return answer.data();
}

// Starts a search on a small board of the worker's own, stepped as any other, for the worker to
// run once its module is in: the browser compiles a module's functions fast first and well only
// once they have run a while, so the first hint would otherwise run on the first, slow code.
extern "C" EMSCRIPTEN_KEEPALIVE void qv_worker_begin_warm_up() {
    constexpr int kSide = 5;
    std::vector<qv::solver::Color> targets(kSide * kSide);
    for (std::size_t k = 0; k < targets.size(); ++k) targets[k] = static_cast<qv::solver::Color>(k % 4);
    qv::solver::Puzzle puzzle(kSide, kSide, targets);
    qv::solver::Position from = targets;
    // A fixed walk of turns, far enough off solved that every part of the search runs.
    for (std::size_t k = 0; k < 24; ++k) puzzle.Turn(from, (k * 7 + k / 3) % puzzle.squares().size());
    run.reset();
    tables.reset();
    run.emplace(nullptr, qv::solver::SearchAsk{puzzle, from, {qv::solver::HintBudget(0), qv::solver::HintBudget(1)}, 2,
                                               300'000});
}
