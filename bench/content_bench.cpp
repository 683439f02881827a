// What a level file costs: reading and checking it when the game starts, copying it into the
// world on every load, and writing it back from the editor. Levels of side 4, 8 and 16, and the
// largest board, 64.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/level_registry.h"
#include "content/scene_reader.h"
#include "content/scene_writer.h"
#include "engine/store.h"
#include "engine/world.h"

namespace qv {
namespace {

// The registry is built on the first call and kept, so only the first pass to reach it pays for
// building it.
const ComponentRegistry& Registry() { return bench::LevelRegistry(); }

// The JSON of one dot, with no separator around it, which the caller adds. Both dots of a cell
// take the colour numbered (i + j) % 4, so cell 2 3 gives 5 % 4 = 1, Blue, for each. They differ
// in depth, 0 for the moving dot and -4 for the square one, and only the moving dot gets a
// MoveDot.
std::string Dot(int i, int j, bool moving) {
    const std::string cell = std::to_string(i) + " " + std::to_string(j);
    const std::string where = std::string("[") + std::to_string(i) + ", " + std::to_string(j) + (moving ? ", 0]" : ", -4]");
    static const char* const colors[] = {"Red", "Blue", "Yellow", "Green"};
    return std::string(R"({"name": ")") + (moving ? "Moving " : "Square ") + cell + R"(", "position": )" + where +
           R"(, "scale": 0.5, "components": [{"type": "MeshRenderer", "mesh": "Disc"}, {"type": "Dot", "MyColor": ")" +
           colors[(i + j) % 4] + R"(", "Color": [1, 0.5, 0.5, 1]}, )" + (moving ? R"({"type": "MoveDot"}, )" : "") + R"({"type": "DotTransparency"}]})";
}

// A side x side level: a board with a square and a moving dot on every cell.
std::string LevelText(int side) {
    // The comma goes before each pair except the first, since JSON allows none at the end. A side
    // of 4 gives 16 pairs, 32 objects.
    std::string dots;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) dots += std::string(dots.empty() ? "" : ",\n") + Dot(i, j, false) + ",\n" + Dot(i, j, true);
    // The listed path must spell the names used here and in Dot(): root Level, child Board, then
    // "Moving 0 0", which exists for a side of 1 or more.
    return R"({"objects": [{"name": "Level", "tag": "Puzzle", "children": [{"name": "Board", "components": [)"
           R"({"type": "PuzzleMaker", "Width": )" + std::to_string(side) + R"(, "Height": )" + std::to_string(side) +
           R"(, "dotsMustHaveDiffColorAfterShuffle": ["Level/Board/Moving 0 0"]}], "children": [)" + dots + "]}]}]}";
}

void BM_ReadLevel(benchmark::State& state) {
    // Built before the loop, so that putting the text together is not timed.
    const std::string text = LevelText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SceneLoad load = ReadScene(text, "level.json", Registry());
        if (!load) state.SkipWithError(load.error.c_str());
        benchmark::DoNotOptimize(load.scene);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLevel)->Arg(4)->Arg(8)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_InstantiateLevel(benchmark::State& state) {
    const SceneLoad load = ReadScene(LevelText(static_cast<int>(state.range(0))), "level.json", Registry());
    MemoryStore store;
    // Declared after the store it points to, so it is destroyed first.
    World world({.store = &store});
    for (auto _ : state) {
        // The copy dies at the end of each pass, so the time covers freeing the objects as well as
        // making them.
        SceneRoots copy = load.scene->Instantiate(world);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_InstantiateLevel)->Arg(4)->Arg(8)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_WriteLevel(benchmark::State& state) {
    const SceneLoad load = ReadScene(LevelText(static_cast<int>(state.range(0))), "level.json", Registry());
    // Borrowed pointers: the scene in `load` owns the roots and has to outlive the loop.
    std::vector<const Object*> roots;
    for (const auto& root : load.scene->roots()) roots.push_back(root.get());
    for (auto _ : state) {
        SceneText text = WriteSceneText(roots, Registry());  // includes reading it back
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteLevel)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
