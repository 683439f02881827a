// What reading a level file costs, against the same level in the general object form it stands
// for (the form levels were saved in before): levels of side 4, 8 and 16, every cell with dots.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/level_registry.h"
#include "content/scene_reader.h"
#include "content/scene_writer.h"

namespace qv {
namespace {

const ComponentRegistry& Registry() { return bench::LevelRegistry(); }

// A side x side level in the six colours, solved.
std::string LevelFileText(int side) {
    std::string rows;
    for (int r = 0; r < side; ++r) {
        std::string row;
        for (int i = 0; i < side; ++i) row += std::string(i ? " " : "") + "RBYGPV"[(i + r) % 6];
        rows += std::string(r ? ", " : "") + "\"" + row + "\"";
    }
    return "{\"level\": {\"size\": [" + std::to_string(side) + ", " + std::to_string(side) +
           "], \"seed\": 7, \"unmatched\": [[0, 0]], \"moving\": [" + rows + "], \"square\": [" + rows + "]}}";
}

// The same level as its whole object tree.
std::string ObjectFormText(int side) {
    const SceneLoad load = ReadScene(LevelFileText(side), "level.json", Registry());
    return WriteSceneText({load.scene->roots().front().get()}, Registry()).text;
}

void ReadEachTime(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        SceneLoad load = ReadScene(text, "level.json", Registry());
        if (!load) state.SkipWithError(load.error.c_str());
        benchmark::DoNotOptimize(load.scene);
    }
    state.counters["file bytes"] = static_cast<double>(text.size());
}

void BM_ReadLevelFile(benchmark::State& state) { ReadEachTime(state, LevelFileText(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ReadLevelFile)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_ReadLevelObjectForm(benchmark::State& state) {
    ReadEachTime(state, ObjectFormText(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadLevelObjectForm)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
