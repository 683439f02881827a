// The hint against the proved fewest moves: on the ten largest shipped levels, from the start and
// from positions 5, 10 and 20 seeded turns off it, the count the hint gives, whether it says it is
// proved, and its time from asking to the answer as the game asks for it (the search from the
// board's tables, made once a level and timed apart). From the start the game knows par's own
// solution, and caps the hint with it as the hint guide does. The fewest is proved with the
// authoring search (its depth-first share cut to 30 million positions), capped by the hint's way:
// where that cannot prove it, the counter says so (fewestProved 0) and the fewest is the shorter way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/solver/background_search.h"
#include "game/solver/budgets.h"
#include "game/solver/known_way.h"
#include "game/solver/solver.h"
#include "tools/level_editor/board_puzzle.h"
#include "tools/level_editor/level_facts.h"

namespace qv {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(QUORVEL_SOURCE_DIR) / "data/levels";

// The ten largest shipped levels by dots, the later first among equals.
constexpr int kLargest[] = {33, 29, 30, 23, 21, 27, 31, 20, 22, 26};
constexpr int kOffsets[] = {0, 5, 10, 20};

struct HintLevel {
    editor::BoardState start;
    editor::BoardPuzzle board;
    solver::Position position;
    std::shared_ptr<const solver::BoardTables> tables;    // as the game makes them
    std::shared_ptr<const solver::BoardTables> authoring;  // as the level editor does, for the fewest
    double tablesMs = 0;
    explicit HintLevel(const editor::BoardState& s) : start(s), board(s), position(board.Encode(s.moving)) {}
};

double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

HintLevel& Level(int level) {
    static std::map<int, std::unique_ptr<HintLevel>> levels;
    auto& made = levels[level];
    if (!made) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.json", level);
        const auto session = editor::LevelSession::Open(kLevels / name);
        made = std::make_unique<HintLevel>(editor::Measure(*session, false).start);
        const double begin = ThreadMilliseconds();
        made->tables = std::make_shared<const solver::BoardTables>(made->board.puzzle(), solver::kHintPerimeterPositions);
        made->tablesMs = ThreadMilliseconds() - begin;
        made->authoring = std::make_shared<const solver::BoardTables>(made->board.puzzle(),
                                                                      solver::kAuthoringBudget.packedPositions);
    }
    return *made;
}

// `offset` seeded turns from the start: the farther off, the longer the way back.
solver::Position Off(const HintLevel& level, int offset) {
    const solver::Puzzle& puzzle = level.board.puzzle();
    solver::Position p = level.position;
    Random random;
    random.Seed(offset * 7919 + 1);
    for (int k = 0; k < offset; ++k)
        puzzle.Turn(p, static_cast<std::size_t>(random.Range(0, static_cast<int>(puzzle.squares().size()))));
    return p;
}

struct Fewest {
    int moves = 0;
    bool proved = false;
    std::vector<board::Cell> way;
};

Fewest ProvedFewest(int level, int offset, const solver::Position& p, const solver::KnownMoves& cap) {
    static std::map<std::pair<int, int>, Fewest> known;
    const auto key = std::make_pair(level, offset);
    if (const auto found = known.find(key); found != known.end()) return found->second;
    solver::SearchBudget budget = solver::kAuthoringBudget.search;
    budget.proofPositions = 30'000'000;  // a few seconds; past it the fewest is left unproved
    const solver::Solution s = solver::Solve(Level(level).authoring, p, budget, cap);
    return known[key] = {static_cast<int>(s.moves.size()), s.proved, s.moves};
}

// Par's own solution, as the level file records it: the fewest from the start, proved or not.
Fewest ParSolution(int level) { return ProvedFewest(level, 0, Level(level).position, std::nullopt); }

void BM_HintAgainstFewest(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0)), offset = static_cast<int>(state.range(1));
    HintLevel& l = Level(level);
    const solver::Position from = Off(l, offset);
    const Fewest parWay = ParSolution(level);
    const solver::KnownWay par(l.board.puzzle(), l.position, parWay.way);
    solver::Solution hint;
    std::vector<double> times;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        // As the game asks, on this thread: polls wait.
        std::vector<solver::SearchBudget> budgets;
        for (int attempt = 0; attempt < solver::kHintTries; ++attempt) budgets.push_back(solver::HintBudget(attempt));
        solver::BackgroundSearch search(l.tables, l.board.puzzle(), from, budgets, solver::kHintTriesAlways, 0);
        hint = search.Poll()->solution;
        if (const auto rest = par.From(from)) {
            hint = solver::CappedBy(std::move(hint), *rest);
            // The rest of a proved par's way is the fewest from where it is met.
            hint.proved = hint.proved || (parWay.proved && hint.moves.size() + *par.MovesTo(from) == par.size());
        }
        // The search runs on a thread of its own: the time from asking to the answer.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const Fewest fewest = ProvedFewest(level, offset, from, hint.moves);
    state.counters["hint"] = static_cast<double>(hint.moves.size());
    state.counters["hintProved"] = hint.proved ? 1 : 0;
    state.counters["fewest"] = fewest.moves;
    state.counters["fewestProved"] = fewest.proved ? 1 : 0;
    state.counters["ms"] = times[times.size() / 2];  // the median
    state.counters["worstMs"] = times.back();
    state.counters["tablesMs"] = l.tablesMs;
}

void HintPositions(benchmark::internal::Benchmark* b) {
    for (int level : kLargest)
        for (int offset : kOffsets) b->Args({level, offset});
}
BENCHMARK(BM_HintAgainstFewest)->Apply(HintPositions)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

namespace qv {
namespace {
void BM_Experiment(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0)), offset = static_cast<int>(state.range(1));
    HintLevel& l = Level(level);
    static std::map<int, std::shared_ptr<const solver::BoardTables>> big;
    if (!big[level]) big[level] = std::make_shared<const solver::BoardTables>(l.board.puzzle(), std::atoi(getenv("PER")));
    const solver::Position from = Off(l, offset);
    solver::Solution hint;
    double ms = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        std::vector<solver::SearchBudget> budgets;
        for (int attempt = 0; attempt < solver::kHintTries; ++attempt) budgets.push_back(solver::HintBudget(attempt));
        solver::BackgroundSearch search(big[level], l.board.puzzle(), from, budgets, solver::kHintTriesAlways, 0);
        hint = search.Poll()->solution;
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["hint"] = static_cast<double>(hint.moves.size());
    state.counters["proved"] = hint.proved ? 1 : 0;
    state.counters["ms"] = ms;
}
void ExpPositions(benchmark::internal::Benchmark* b) {
    for (int level : kLargest)
        for (int offset : kOffsets) b->Args({level, offset});
}
BENCHMARK(BM_Experiment)->Apply(ExpPositions)->Iterations(1)->Unit(benchmark::kMillisecond);
}
}
