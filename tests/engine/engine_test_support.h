// Shared fixtures of the engine tests: a headless world stepped at a fixed frame time, and a probe
// component that writes every lifecycle call into one journal so tests can check the order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"

namespace qv::test {

inline constexpr float kFrame = 1.0f / 60;

// Lifecycle calls in the order they happened, as "<call>:<label>" ("load:A", "frame:A", ...).
using Journal = std::vector<std::string>;
using Names = std::vector<std::string>;

class Probe : public ComponentOf<Probe> {
public:
    Probe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
    Probe(const Probe&) = default;
    ~Probe() override { Write("gone"); }

    // Optional behaviour run after the call is journaled.
    std::function<void(Probe&)> onLoad, onCreate, onFrame;
    int value = 0;  // a plain field, to see that copies carry their own

    void OnLoad() override { Note("load", onLoad); }
    void OnCreate() override { Note("create", onCreate); }
    void OnFrame() override { Note("frame", onFrame); }
    void OnEditorFrame() override { Note("editor", nullptr); }
    void OnFocus(bool hasFocus) override { Note(hasFocus ? "focus+" : "focus-", nullptr); }

    void Write(const std::string& call) { journal_->push_back(call + ":" + label_); }
    const std::string& label() const { return label_; }

private:
    void Note(const char* call, const std::function<void(Probe&)>& then) {
        Write(call);
        if (then) then(*this);
    }

    Journal* journal_;
    std::string label_;
};

class WorldTest : public ::testing::Test {
protected:
    explicit WorldTest(bool playing = true) : world({.playing = playing, .store = &store}) {}

    // The calls of the journal with their labels dropped, consecutive repeats folded:
    // {"load:A", "load:B", "create:A"} gives {"load", "create"}.
    static Names Phases(const Journal& calls) {
        Names phases;
        for (const auto& call : calls) {
            const std::string phase = call.substr(0, call.find(':'));
            if (phases.empty() || phases.back() != phase) phases.push_back(phase);
        }
        return phases;
    }

    // A new object of the running world carrying a probe labelled with its name.
    Probe& Probed(const std::string& name, Object* parent = nullptr) {
        return world.CreateObject(name, parent).AddComponent<Probe>(journal, name);
    }

    void StepFrames(int frames, float frameTime = kFrame) {
        for (int i = 0; i < frames; ++i) world.Step(frameTime);
    }

    // The journal since the last call, and a fresh one from here on.
    Journal Take() { return std::exchange(journal, {}); }

    // The journal outlives the world, whose probes still write to it when they go.
    MemoryStore store;
    Journal journal;
    World world;
};

// A timed routine that writes `label` + "0" at once, then `label` + k after its k-th wait.
inline Routine Waits(Journal& journal, std::string label, std::vector<float> waits) {
    journal.push_back(label + "0");
    for (size_t k = 0; k < waits.size(); ++k) {
        co_await Wait(waits[k]);
        journal.push_back(label + std::to_string(k + 1));
    }
}

inline bool Holds(const Journal& journal, const std::string& call) {
    return std::find(journal.begin(), journal.end(), call) != journal.end();
}

// Names the cases of a parameterised test by their `name` field.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& p) {
    return p.param.name;
}

// Scene factory of one root object per name, each with a probe; "A/B" puts B under A.
SceneFactory ProbedScene(Journal& journal, std::vector<std::string> paths);

}  // namespace qv::test
