// What the runner's dump of a large store costs (a player's store holds a best-score key per level;
// a store may hold far more): building the JSON state of a world whose store has N keys, and
// writing it out as text. Linear in N.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/store.h"
#include "engine/world.h"
#include "session/state_dump.h"

namespace qv {
namespace {

void BM_DumpOfAStoreOfNKeys(benchmark::State& state) {
    StoreEntries entries;
    for (int k = 0; k < state.range(0); ++k) entries.emplace("Quorvel.BestScore.Puzzle#" + std::to_string(k), k);
    MemoryStore store(std::move(entries));
    World world({.store = &store});
    for (auto _ : state) benchmark::DoNotOptimize(DumpState(world, nullptr).dump(2));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpOfAStoreOfNKeys)->RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
