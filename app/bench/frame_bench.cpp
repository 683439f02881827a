// What one frame of the real game costs the native frontend: the largest shipped level (the most
// dots) in the real main scene with all its texts, settled after its entry animation, its draw list
// built and rasterised by SDL's software renderer (the offscreen path --screenshot uses; a window's
// GPU renderer does less on the CPU). Run by hand, never as a test:
//   quorvel_frame_bench [--benchmark_repetitions=10 --benchmark_report_aggregates_only=true]
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/store.h"
#include "game/board/puzzle_maker.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/player_settings.h"
#include "game/screen/ui_manager.h"
#include "platform/sdl/screenshot.h"
#include "session/game_content.h"
#include "session/game_session.h"

namespace qv {
namespace {

constexpr float kFrame = 1.0f / 60;

// The game on `level`, 10 seconds in: the level has entered and its dots have faded fully in (a dot
// still fading is drawn translucent, which SDL's software renderer blends on a slower path).
struct GameOnLevel {
    GameOnLevel(int level, int width, int height, bool marks = false) {
        if (marks) store.SetInt(PlayerSettings::ColorMarksKey, 1);
        std::string error;
        auto scenes = LoadGameContent(FindContentDir(""), error);
        if (!scenes) return;
        game = std::make_unique<GameSession>(std::move(*scenes), store, width, height);
        GameStatusStorage::SetInt(GameStatusStorage::LastPlayedPuzzleKey, level);
        for (int k = 0; k < 600; ++k) game->StepFrame(kFrame);
    }
    int Dots() const {
        const PuzzleMaker* board = UIManager::Instance ? UIManager::Instance->CurrentPuzzle() : nullptr;
        return board ? board->Width * board->Height : 0;
    }
    MemoryStore store;
    std::unique_ptr<GameSession> game;
};

// The build index of the level with the most cells.
int LargestLevel() {
    static const int largest = [] {
        std::string error;
        const auto scenes = LoadGameContent(FindContentDir(""), error);
        int best = 3, bestDots = 0;
        for (int level = 3; scenes && level < static_cast<int>(scenes->size()); ++level) {
            GameOnLevel probe(level, 1080, 1920);
            if (probe.Dots() > bestDots) best = level, bestDots = probe.Dots();
        }
        return best;
    }();
    return largest;
}

void BuildLargestLevelList(benchmark::State& state) {
    GameOnLevel on(LargestLevel(), 1080, 1920);
    if (!on.game) return state.SkipWithError("the game's content could not be read");
    for (auto _ : state) benchmark::DoNotOptimize(BuildDrawList(on.game->world()));
    state.counters["cells"] = on.Dots();
}
BENCHMARK(BuildLargestLevelList)->Unit(benchmark::kMicrosecond);

// A settled frame: every dot's mask and every text's texture is already made. The third argument
// turns the colour marks on.
void DrawLargestLevel(benchmark::State& state) {
    GameOnLevel on(LargestLevel(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    if (!on.game) return state.SkipWithError("the game's content could not be read");
    OffscreenRenderer renderer;
    std::string error;
    if (!renderer.Draw(BuildDrawList(on.game->world()), error)) return state.SkipWithError(error.c_str());
    for (auto _ : state) renderer.Draw(BuildDrawList(on.game->world()), error);
    state.counters["cells"] = on.Dots();
}
BENCHMARK(DrawLargestLevel)
    ->Args({1080, 1920, 0})
    ->Args({1920, 1080, 0})
    ->Args({1080, 1920, 1})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMicrosecond);

// The first frame with every mask still to make, as after a skin change or the marks turned on.
void DrawLargestLevelFirstFrame(benchmark::State& state) {
    GameOnLevel on(LargestLevel(), 1080, 1920, state.range(0) != 0);
    if (!on.game) return state.SkipWithError("the game's content could not be read");
    std::string error;
    for (auto _ : state) {
        OffscreenRenderer renderer;
        renderer.Draw(BuildDrawList(on.game->world()), error);
    }
}
BENCHMARK(DrawLargestLevelFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
