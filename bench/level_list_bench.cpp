// What the level list costs on the shipped levels: reading every level's par from its file (done
// once, the first time the list opens) and the frame that opens the page with a row per level and
// the frame that closes it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/build_list.h"
#include "engine/store.h"
#include "game/screen/level_list_page.h"
#include "session/game_content.h"
#include "session/game_session.h"
#include "session/level_par_files.h"

namespace qv {
namespace {

constexpr float kFrame = 1.0f / 60;

void BM_LevelListReadsEveryShippedPar(benchmark::State& state) {
    const auto list = std::filesystem::path(FindContentDir("")) / "build_list.json";
    const BuildListLoad load = LoadBuildList(list, GameComponents());
    if (!load.ok()) return state.SkipWithError(load.error.c_str());
    int known = 0;
    for (auto _ : state) {
        const LevelParSource pars = LevelParsFromFiles(load.files);
        known = 0;
        for (int index = 0; index < static_cast<int>(load.files.size()); ++index) known += pars(index) ? 1 : 0;
        benchmark::DoNotOptimize(known);
    }
    state.counters["levels with a par"] = known;
}
BENCHMARK(BM_LevelListReadsEveryShippedPar)->Unit(benchmark::kMillisecond);

void BM_LevelListOpensAndCloses(benchmark::State& state) {
    std::string error;
    auto scenes = LoadGameContent(FindContentDir(""), error);
    if (!scenes) return state.SkipWithError(error.c_str());
    MemoryStore store;
    store.SetInt("Quorvel.LastFinishedPuzzle", 20);
    GameSession game(std::move(*scenes), store, 1080, 1920);
    for (int k = 0; k < 60; ++k) game.StepFrame(kFrame);
    Object* canvas = game.world().FindByPath("Canvas");
    for (auto _ : state) {
        LevelListPage::Open(game.world(), canvas);
        game.StepFrame(kFrame);  // the page loads and makes its rows
        if (!LevelListPage::IsOpen()) return state.SkipWithError("the level list did not open");
        LevelListPage::Instance->Close();
        game.StepFrame(kFrame);  // and goes
    }
}
BENCHMARK(BM_LevelListOpensAndCloses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
