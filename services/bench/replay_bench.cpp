// The cost of proving a score: one submission's body read, its moves replayed on the level's start,
// its digest taken; and the replay alone, per move, on the largest shipped board.
#include <benchmark/benchmark.h>

#include <random>

#include "content/json.h"
#include "services/http/requests.h"
#include "services/levels/level_catalog.h"
#include "services/levels/replay.h"
#include "services/testkit/level_solutions.h"

namespace qv::services {
namespace {

const LevelCatalog& Shipped() {
    static const LevelCatalog catalog = testkit::LoadCatalog(QUORVEL_DATA_DIR);
    return catalog;
}

const LevelBoard& Largest() {
    const LevelBoard* largest = nullptr;
    for (const auto& [id, level] : Shipped().levels())
        if (!largest || level.start.width() * level.start.height() > largest->start.width() * largest->start.height())
            largest = &level;
    return *largest;
}

// A solved submission of a shipped level, as a game sends it: the fewest moves, the longer kinds.
void BM_ProveSubmission(benchmark::State& state) {
    const auto& [id, level] = *std::next(Shipped().levels().begin(), 4);
    const testkit::Moves moves = testkit::LongerSolution(level, static_cast<int>(state.range(0)));
    Json list = Json::array();
    for (const board::Cell& move : moves) list.push_back({move.i, move.j});
    const std::string body = Json{{"leaderboard", id}, {"moves", list}, {"submission", "bench-1"}}.dump();
    for (auto _ : state) {
        Refusal refusal;
        const std::optional<ScoreRequest> request = ReadScoreRequest(body, refusal);
        const ReplayResult replay = Replay(*Shipped().Find(request->leaderboard), request->moves);
        benchmark::DoNotOptimize(replay.score);
        benchmark::DoNotOptimize(SubmissionDigest(*request));
    }
    state.counters["moves"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_ProveSubmission)->Arg(0)->Arg(25);

// Legal turns on the largest board (the replay stops at no solve: it runs every turn and check).
void BM_ReplayPerMove(benchmark::State& state) {
    const LevelBoard& level = Largest();
    std::mt19937 random(1);
    testkit::Moves moves;
    while (moves.size() < static_cast<std::size_t>(state.range(0))) {
        const board::Cell square{static_cast<int>(random() % static_cast<unsigned>(level.start.width() - 1)),
                                 static_cast<int>(random() % static_cast<unsigned>(level.start.height() - 1))};
        if (level.start.CanTurn(square)) moves.push_back(square);
    }
    for (auto _ : state) benchmark::DoNotOptimize(Replay(level, moves).error.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["cells"] = level.start.width() * level.start.height();
}
BENCHMARK(BM_ReplayPerMove)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace qv::services
