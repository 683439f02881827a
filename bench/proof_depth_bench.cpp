// How far the par proof reaches on a large board of many colours in a minute of one core: a 7 x 7
// board in its own pattern of 4, 5 or 6 colours, scrambled by seeded turns, solved with the
// authoring budget until proved or a minute has passed. The counters give the fewest found,
// whether it is proved, the lower bound reached and the seconds taken.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/random.h"
#include "game/board/color_patterns.h"
#include "game/solver/budgets.h"
#include "game/solver/solver.h"
#include "tools/level_editor/board_puzzle.h"

namespace qv {
namespace {

constexpr double kMinuteSeconds = 60;

editor::BoardState Scrambled(int size, int colors, int turns) {
    editor::BoardState board;
    board.width = board.height = size;
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) board.squares.push_back(PatternColor(colors, i, j, size));
    board.moving = board.squares;
    Random random;
    random.Seed(turns * 31 + colors);
    const auto squares = board.TurnableSquares();
    for (int k = 0; k < turns; ++k)
        board.Turn(squares[static_cast<std::size_t>(random.Range(0, static_cast<int>(squares.size())))]);
    return board;
}

void BM_ProofWithinAMinute(benchmark::State& state) {
    const int colors = static_cast<int>(state.range(0)), turns = static_cast<int>(state.range(1));
    const editor::BoardState start = Scrambled(7, colors, turns);
    const editor::BoardPuzzle board(start);
    solver::Solution s;
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        };
        const auto tables = std::make_shared<const solver::BoardTables>(board.puzzle(),
                                                                        solver::kAuthoringBudget.packedPositions);
        solver::Search search(tables, board.Encode(start.moving), solver::kAuthoringBudget.search);
        while (!search.Step(1'000'000) && elapsed() < kMinuteSeconds) {
        }
        s = search.Result();
        seconds = elapsed();
    }
    state.counters["moves"] = static_cast<double>(s.moves.size());
    state.counters["proved"] = s.proved ? 1 : 0;
    state.counters["atLeast"] = s.atLeast;
    state.counters["seconds"] = seconds;
}
BENCHMARK(BM_ProofWithinAMinute)
    ->ArgsProduct({{4, 5, 6}, {4, 6, 8, 10}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qv
