// The solver on the shipped levels: the time to the shortest solution from each level's start with
// the authoring budget (proved where the budget allows; the counters say), and the time to a hint
// from a position a few moves off the best known path on the largest level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/solver/budgets.h"
#include "game/solver/solver.h"
#include "tools/level_editor/board_puzzle.h"
#include "tools/level_editor/level_facts.h"

namespace qv {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(QUORVEL_SOURCE_DIR) / "data/levels";

struct ShippedStart {
    editor::BoardState start;
    editor::BoardPuzzle board;
    solver::Position position;
    explicit ShippedStart(const editor::BoardState& s) : start(s), board(s), position(board.Encode(s.moving)) {}
};

const ShippedStart& Start(int level) {
    static std::map<int, std::unique_ptr<ShippedStart>> starts;
    auto& made = starts[level];
    if (!made) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.json", level);
        const auto session = editor::LevelSession::Open(kLevels / name);
        made = std::make_unique<ShippedStart>(editor::Measure(*session, false).start);
    }
    return *made;
}

void Report(benchmark::State& state, const solver::Solution& s) {
    state.counters["moves"] = static_cast<double>(s.moves.size());
    state.counters["proved"] = s.proved ? 1 : 0;
    state.counters["atLeast"] = s.atLeast;
}

void BM_ShortestAtAuthoring(benchmark::State& state) {
    const ShippedStart& level = Start(static_cast<int>(state.range(0)));
    solver::Solution s;
    for (auto _ : state) {
        s = solver::Solve(level.board.puzzle(), level.position, solver::kAuthoringBudget);
        benchmark::DoNotOptimize(s);
    }
    Report(state, s);
}
BENCHMARK(BM_ShortestAtAuthoring)->DenseRange(1, 40)->Iterations(1)->Unit(benchmark::kMillisecond);

// This thread's processor time: a step's own cost, whatever else the machine runs.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The largest level (8 x 8, six colours): halfway along the best path found from its start, then
// five seeded moves off it, a hint as the game asks for one.
void BM_HintFiveMovesOff(benchmark::State& state) {
    const ShippedStart& level = Start(40);
    const solver::Puzzle& puzzle = level.board.puzzle();
    static const solver::Solution best = solver::Solve(puzzle, level.position, solver::kAuthoringBudget);
    std::vector<solver::Position> positions;
    for (int seed = 1; seed <= 8; ++seed) {
        solver::Position p = level.position;
        for (std::size_t k = 0; k < best.moves.size() / 2; ++k) puzzle.Turn(p, puzzle.SquareAt(best.moves[k]));
        Random random;
        random.Seed(seed);
        for (int k = 0; k < 5; ++k)
            puzzle.Turn(p, static_cast<std::size_t>(random.Range(0, static_cast<int>(puzzle.squares().size()))));
        positions.push_back(p);
    }
    const auto tables = std::make_shared<const solver::BoardTables>(puzzle, solver::kHintPerimeterPositions);
    std::size_t next = 0;
    double moves = 0, frames = 0, longest = 0;
    for (auto _ : state) {
        const solver::Position& from = positions[next++ % positions.size()];
        // As the game tries: wider after a beam that found nothing.
        for (int attempt = 0; attempt < solver::kHintTries; ++attempt) {
            solver::Search search(tables, from, solver::HintBudget(attempt));
            // Each step is one frame's share: the longest says whether a frame could miss its time.
            for (bool done = false; !done; ++frames) {
                const double begin = ThreadMilliseconds();
                done = search.Step(solver::kHintPositionsPerFrame);
                longest = std::max(longest, ThreadMilliseconds() - begin);
            }
            const solver::Solution found = search.Result();
            if (!found.found) continue;
            moves += static_cast<double>(found.moves.size());
            break;
        }
    }
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["longestStepCpuMs"] = longest;
    state.counters["bestFromStart"] = static_cast<double>(best.moves.size());
}
BENCHMARK(BM_HintFiveMovesOff)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
