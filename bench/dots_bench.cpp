// What the dots cost a frame: a large board's worth of dots (two 12 x 12 lattices, a mover and a
// fade on every moving dot) stepped at rest, while every dot travels and fades, and recoloured
// after a skin change. The empty world's frame is the baseline for the ratios.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/store.h"
#include "engine/world.h"
#include "game/dots/dot.h"
#include "game/dots/dot_transparency.h"
#include "game/dots/game_colors.h"
#include "game/dots/move_dot.h"
#include "game/progress/game_status_storage.h"
#include "game/screen/ui_manager.h"

namespace qv {
namespace {

constexpr int kSide = 12;
constexpr float kFrame = 1.0f / 60;

// A world with its scene loaded and settled, ready to be timed. The store is declared first
// because the binding and the world both use it, and `dots` points at components the world owns.
struct DotsWorld {
    MemoryStore store;
    GameStatusStorage::Binding binding{store};
    World world{WorldSettings{.playing = true, .store = &store}};
    std::vector<Dot*> dots;

    // Without dots the screen object is still made, so the empty baseline carries it too and the
    // difference comes from the dots alone.
    explicit DotsWorld(bool withDots) {
        Object& screenObject = world.CreateObject("Screen");
        screenObject.SetActive(false);  // only its skin and solved flag are read
        UIManager::Instance = &screenObject.AddComponent<UIManager>();
        if (!withDots) return;
        world.SetBuildList({[](World& w) {
            std::vector<std::unique_ptr<Object>> roots;
            // 12 x 12 cells with two dots each make 288 dots, 144 of them moving.
            for (int i = 0; i < kSide; ++i)
                for (int j = 0; j < kSide; ++j)
                    for (bool moving : {true, false}) {
                        auto o = std::make_unique<Object>(w, "Dot");
                        o->position = {static_cast<float>(i), static_cast<float>(j), moving ? 0.0f : -4.0f};
                        o->AddComponent<MeshRenderer>();
                        if (moving) o->AddComponent<MoveDot>();
                        // Both lattices get a fade, but only the moving one a mover.
                        // BM_DotsTravellingAndFading relies on this when it uses the fade
                        // unchecked.
                        o->AddComponent<DotTransparency>();
                        o->AddComponent<Dot>().Color = GameColors::Light_Blue;
                        roots.push_back(std::move(o));
                    }
            return roots;
        }});
        world.LoadSceneAdditive(0);
        // The dots are looked up only after this step, once the loaded scene has had a frame to
        // come into the world.
        world.Step(kFrame);
        for (Dot* dot : world.FindAllActive<Dot>()) dots.push_back(dot);
        // 120 frames of 1/60 s are two seconds of game time.
        for (int k = 0; k < 120; ++k) world.Step(kFrame);  // settle scales and fades
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    DotsWorld w(false);
    for (auto _ : state) w.world.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

void BM_DotsAtRest(benchmark::State& state) {
    DotsWorld w(true);
    for (auto _ : state) w.world.Step(kFrame);
    // Counts one item per dot and frame, so the reported rate is dots per second, 288 to a pass.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.dots.size()));
}
BENCHMARK(BM_DotsAtRest);

// Each pass sends the dots the other way before its single timed frame: first 100 up and fading to
// 0, then 100 back down and fading to 1. The targets stay far off, so the dots do not come to
// rest, and after two passes they are back where they began.
void BM_DotsTravellingAndFading(benchmark::State& state) {
    DotsWorld w(true);
    float direction = 1;
    for (auto _ : state) {
        // Setting the targets is the benchmark's own work and stays out of the time.
        state.PauseTiming();
        for (Dot* dot : w.dots) {
            // Square dots have no mover, so they only fade.
            if (auto* mover = dot->object().GetComponent<MoveDot>()) mover->target.y += direction * 100;
            dot->object().GetComponent<DotTransparency>()->target = direction > 0 ? 0.0f : 1.0f;
        }
        direction = -direction;
        state.ResumeTiming();
        w.world.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.dots.size()));
}
BENCHMARK(BM_DotsTravellingAndFading);

void BM_RecolourAfterSkinChange(benchmark::State& state) {
    DotsWorld w(true);
    const std::string skins[] = {GameColors::DarkSkin, GameColors::SolarizedLight};
    int k = 0;
    for (auto _ : state) {
        // k & 1 alternates 0 and 1, so each pass switches to the other skin and no pass recolours
        // for the skin already set.
        UIManager::Instance->CurrentSkin = skins[k++ & 1];
        // Called directly, with no world step, so the time is that of recolouring alone and not of
        // a frame.
        for (Dot* dot : w.dots) dot->UpdateDotColor();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.dots.size()));
}
BENCHMARK(BM_RecolourAfterSkinChange);

}  // namespace
}  // namespace qv

// Defines main, so a program that links this file can have no other; it has to stand outside the
// namespaces.
BENCHMARK_MAIN();
