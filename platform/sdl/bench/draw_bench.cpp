// What a frame costs the native frontend: building the draw list and rasterising it with SDL's
// software renderer (the offscreen path; a window's GPU renderer does less on the CPU). A large
// board, 8 x 8 cells (128 dots), with about 20 texts and the pictures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/draw_list.h"
#include "engine/world.h"
#include "platform/sdl/demo/demo_world.h"
#include "platform/sdl/screenshot.h"

namespace qv {
namespace {

struct LargeBoard {
    explicit LargeBoard(float width, float height)
        : world({.store = &store, .screenWidth = width, .screenHeight = height}) {
        demo::DemoLayout layout;
        layout.columns = layout.rows = 8;
        layout.extraTexts = 12;  // with the screen's own 9 texts: 21
        demo::BuildDemoWorld(world, layout);
    }
    MemoryStore store;
    World world;
};

void BuildList(benchmark::State& state) {
    LargeBoard board(1080, 1920);
    for (auto _ : state) benchmark::DoNotOptimize(BuildDrawList(board.world));
}
BENCHMARK(BuildList)->Unit(benchmark::kMicrosecond);

// A resting board: every mask and text is already made.
void DrawFrame(benchmark::State& state) {
    LargeBoard board(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    OffscreenRenderer renderer;
    std::string error;
    const DrawList list = BuildDrawList(board.world);
    if (!renderer.Draw(list, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) renderer.Draw(list, error);
}
BENCHMARK(DrawFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

// The solved wave: every moving dot at a new size each frame, so every dot's mask is made anew.
void DrawPulsingFrame(benchmark::State& state) {
    LargeBoard board(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    OffscreenRenderer renderer;
    std::string error;
    int frame = 0;
    for (auto _ : state) {
        const float scale = 0.5f + 0.2f * static_cast<float>(frame++ % 97) / 97.0f;
        board.world.ForEachObject([&](Object& o) {
            if (o.name == "MovingDot") o.localScale = {scale, scale, scale};
        });
        renderer.Draw(BuildDrawList(board.world), error);
    }
}
BENCHMARK(DrawPulsingFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
