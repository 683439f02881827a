// A headless game world for the tests of the dots, the effects and the level flow: a memory store
// bound to GameStatusStorage, a fixed frame time, objects that join the world the way a scene's do
// (all load steps, then the creation routines), and an optional screen whose skin the palette reads.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store.h"
#include "engine/world.h"
#include "game/progress/game_status_storage.h"
#include "game/screen/ui_manager.h"

namespace qv::test {

inline constexpr float kFrame = 1.0f / 60;

class GameWorldTest : public ::testing::Test {
protected:
    explicit GameWorldTest(bool playing = true) : world({.playing = playing, .store = &store}) {
        world.SetBuildList({[this](World&) { return std::exchange(staged_, {}); }});
    }

    // A fresh object, not yet in the world: give it components and fields, then Load it.
    std::unique_ptr<Object> Prepare(const std::string& name) { return std::make_unique<Object>(world, name); }

    // Brings a prepared object into the world as a scene load does.
    Object& Load(std::unique_ptr<Object> prepared) {
        Object& ref = *prepared;
        staged_.push_back(std::move(prepared));
        world.LoadSceneAdditive(0);
        world.CompletePendingLoads();
        return ref;
    }

    // A screen the palette and the dots can read. Its object stays inactive, so only the fields
    // are used and the screen's own routines never run.
    UIManager& MakeScreen(const std::string& skin = "Light") {
        Object& o = world.CreateObject("Screen");
        o.SetActive(false);
        auto& screen = o.AddComponent<UIManager>();
        screen.CurrentSkin = skin;
        UIManager::Instance = &screen;
        return screen;
    }

    // Steps by `frameSeconds`, the test's frame time (1/60 s unless a test runs at another rate).
    void StepFrames(int frames) { StepFrames(frames, frameSeconds); }
    void StepFrames(int frames, float frameTime) {
        for (int i = 0; i < frames; ++i) world.Step(frameTime);
    }
    // Whole frames of `frameSeconds` covering `seconds`.
    int FramesFor(float seconds) const { return static_cast<int>(std::lround(seconds / frameSeconds)); }
    // Steps until `done` holds, at most `limit` frames; the frames stepped, or -1 if it never held.
    template <class Done>
    int FramesUntil(Done done, int limit = 10000) {
        for (int frames = 1; frames <= limit; ++frames) {
            StepFrames(1);
            if (done()) return frames;
        }
        return -1;
    }

    float frameSeconds = kFrame;

    MemoryStore store;
    GameStatusStorage::Binding binding{store};
    World world;

private:
    std::vector<std::unique_ptr<Object>> staged_;
};

}  // namespace qv::test
