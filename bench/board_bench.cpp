// The board's heavy computation: the seed search, which shuffles a level with up to 100,000 seeds
// of up to 2,000 square turns each, and the single shuffle turn it is made of.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/random.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/board/dot_factory.h"
#include "game/board/model/random_turns.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/progress/game_status_storage.h"

namespace qv {
namespace {

constexpr int kLevelIndex = 3;
constexpr int kSide = 8;
constexpr int kRotationsPerShuffle = 2000;  // min(2000, (8 x 8)^2)

// An 8 x 8 level of one colour whose centre cell is listed for the seed search: no seed can leave
// it unmatched, so the search runs through every seed, which is its worst case.
struct Level {
    MemoryStore store;
    GameStatusStorage::Binding binding{store};
    World world{WorldSettings{.playing = true, .store = &store}};
    PuzzleMaker* board = nullptr;

    Level(int seed, bool findSeed) {
        std::vector<SceneFactory> scenes(kLevelIndex + 1, [](World&) { return std::vector<std::unique_ptr<Object>>{}; });
        scenes[kLevelIndex] = [this, seed, findSeed](World& w) {
            auto root = std::make_unique<Object>(w, "Puzzle");
            root->tag = "Puzzle";
            Object& boardObject = root->AddChild(std::make_unique<Object>(w, "Board"));
            board = &boardObject.AddComponent<PuzzleMaker>();
            board->Width = kSide;
            board->Height = kSide;
            board->RandomSeed = seed;
            board->findSeed = findSeed;
            for (int i = 0; i < kSide; ++i)
                for (int j = 0; j < kSide; ++j) {
                    Object& square = boardObject.AddChild(MakeDotObject(w, DotColor::Green, i, j, false));
                    boardObject.AddChild(MakeDotObject(w, DotColor::Green, i, j, true));
                    if (i == kSide / 2 && j == kSide / 2)
                        board->dotsMustHaveDiffColorAfterShuffle.emplace_back(square.GetComponent<Dot>());
                }
            std::vector<std::unique_ptr<Object>> objects;
            objects.push_back(std::move(root));
            return objects;
        };
        world.SetBuildList(std::move(scenes));
        world.LoadSceneAdditive(kLevelIndex);
        world.Step(1.0f / 60);  // the board is created, and searches, in this frame
    }
};

// The whole worst-case search: seeds from `first` to the last one. Arg(0) is the full search.
void BM_SeedSearchWorstCase(benchmark::State& state) {
    const auto first = static_cast<int>(state.range(0));
    const std::int64_t seeds = PuzzleMaker::kLastSeed - first + 1;
    for (auto _ : state) {
        Level level(first, true);
        if (!level.board->findSeed) state.SkipWithError("a seed was found on a board that has none");
        benchmark::DoNotOptimize(level.board->RandomSeed);
    }
    const auto rotations = static_cast<double>(seeds * kRotationsPerShuffle);
    state.counters["rotations"] = rotations;
    state.counters["time_per_rotation"] =
        benchmark::Counter(rotations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SeedSearchWorstCase)->Arg(99000)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// One shuffle of the 8 x 8 level: 2,000 turns with their draws, then every dot placed.
void BM_Shuffle(benchmark::State& state) {
    Level level(0, false);
    int seed = 0;
    for (auto _ : state) level.board->ShufflePuzzle(++seed);
    state.SetItemsProcessed(state.iterations() * kRotationsPerShuffle);
    state.counters["time_per_rotation"] = benchmark::Counter(static_cast<double>(state.iterations() * kRotationsPerShuffle),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Shuffle)->Unit(benchmark::kMicrosecond);

// The shuffle's turns on the board model alone, draws included: what the seed search repeats for
// every seed.
void BM_ModelShuffle(benchmark::State& state) {
    int side = kSide;
    benchmark::DoNotOptimize(side);  // a board's size is known only when its level is read
    board::Grid<std::int32_t> grid(side, side, -1);
    std::int32_t dot = 0;
    grid.ForEachCell([&](int i, int j) { grid.cell(i, j) = dot++; });
    Random random;
    int seed = 0;
    for (auto _ : state) {
        random.Seed(++seed);
        board::Shuffle(grid, side, side, random);
        benchmark::DoNotOptimize(grid.cell(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * kRotationsPerShuffle);
    state.counters["time_per_rotation"] = benchmark::Counter(static_cast<double>(state.iterations() * kRotationsPerShuffle),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModelShuffle)->Unit(benchmark::kMicrosecond);

// A single turn of one square outside the shuffle, every write the game makes included.
void BM_ShuffleRotation(benchmark::State& state) {
    Level level(0, false);
    int k = 0;
    for (auto _ : state) {
        level.board->RotateSquare(k % (kSide - 1), (k / (kSide - 1)) % (kSide - 1), false, false);
        ++k;
    }
}
BENCHMARK(BM_ShuffleRotation);

}  // namespace
}  // namespace qv
