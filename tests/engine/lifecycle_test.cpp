// Component entry points and the order of one frame.
#include "tests/engine/engine_test_support.h"

namespace qv::test {
namespace {

// A call that was never journaled gives journal.size(), which is past every real index, so an
// EXPECT_LT whose left side is missing fails instead of passing by accident.
std::ptrdiff_t IndexOf(const Journal& journal, const std::string& call) {
    return std::find(journal.begin(), journal.end(), call) - journal.begin();
}

class LifecycleTest : public WorldTest {};

// Destroys its targets at once, from its load step and from its creation routine.
class Destroyer : public ComponentOf<Destroyer> {
public:
    // Weak references, since a target may already be gone when the step runs; that is why both
    // steps test get() for null.
    Ref<Object> atLoad, atCreate;
    void OnLoad() override {
        if (Object* target = atLoad.get()) world().DestroyImmediate(*target);
    }
    void OnCreate() override {
        if (Object* target = atCreate.get()) world().DestroyImmediate(*target);
    }
};

// Main's frame callback asks for a load, a routine and an activation in frame 2, then for a
// destroy in frame 3. Frame 3 therefore has work in every phase, and its journal shows their
// order.
TEST_F(LifecycleTest, OneFrameCompletesLoadsThenCreatesThenFramesThenResumesThenDestroys) {
    world.SetBuildList({ProbedScene(journal, {"Main"}), ProbedScene(journal, {"A", "A/A1", "B"})});
    Probe& doomed = Probed("Doomed");
    Probe& late = Probed("Late");
    // Deactivated before the first step, so its creation routine is still owed when frame 2
    // activates it.
    late.object().SetActive(false);
    world.LoadSceneAdditive(0);
    StepFrames(1);
    Probe* main = world.FindByPath("Main")->GetComponent<Probe>();
    ASSERT_NE(main, nullptr);
    main->onFrame = [&](Probe& self) {
        if (world.clock().frameCount() == 2) {
            // Everything the next frame will have to do, asked for in this one.
            world.LoadSceneAdditive(1);
            self.StartRoutine(Waits(journal, "resume:Main", {kFrame}));
            late.object().SetActive(true);
        } else if (world.clock().frameCount() == 3) {
            world.Destroy(doomed.object());
        }
    };
    // Drops the calls of frame 1, so that each later Take holds one frame only.
    Take();

    StepFrames(1);
    EXPECT_EQ(world.FindByPath("A"), nullptr) << "a load asked for during a frame completes in the next one";
    EXPECT_TRUE(world.HasPendingLoads());
    EXPECT_FALSE(Holds(Take(), "create:Late")) << "activated after this frame's creation pass";

    StepFrames(1);
    const Journal frame = Take();
    EXPECT_EQ(Phases(frame), (Names{"load", "create", "frame", "resume", "gone"})) << testing::PrintToString(frame);
    for (const char* scene : {"create:A", "create:A1", "create:B"})
        EXPECT_LT(IndexOf(frame, scene), IndexOf(frame, "create:Late")) << "the new scene's creation routines come first";
    for (const char* name : {"Main", "Doomed", "Late", "A", "A1", "B"})
        EXPECT_TRUE(Holds(frame, std::string("frame:") + name)) << name;
    // Destroy only marks the object. Its removal is journaled after the resumed routine, as the
    // last call of the frame.
    EXPECT_EQ(frame.back(), "gone:Doomed");
    EXPECT_FALSE(world.HasPendingLoads());
}

TEST_F(LifecycleTest, LoadsAskedForWhileASceneLoadsWaitForTheNextFrame) {
    // A build list entry is a function that returns the scene's roots. Wrapping the one from
    // ProbedScene lets the test hook First's probe before the world runs any of its steps.
    world.SetBuildList({[this](World& w) {
                            auto scene = ProbedScene(journal, {"First"})(w);
                            // This runs in the creation pass of frame 1, while the first scene is
                            // still being brought up. The new request must wait for frame 2 rather
                            // than join the load in progress.
                            scene[0]->GetComponent<Probe>()->onCreate = [&w](Probe&) { w.LoadSceneAdditive(1); };
                            return scene;
                        },
                        ProbedScene(journal, {"Second"})});
    world.LoadSceneAdditive(0);
    StepFrames(1);
    EXPECT_FALSE(Holds(journal, "load:Second"));
    StepFrames(1);
    EXPECT_TRUE(Holds(journal, "load:Second"));
}

// The loading code walks the scene while these steps remove parts of it. B goes before its load
// step, C between load and creation, and D from inside its own child's load step, so the walk must
// cope with entries vanishing ahead of it and around it.
TEST_F(LifecycleTest, LoadStepsAndCreationRoutinesMayDestroyObjectsOfTheirSceneAtOnce) {
    world.SetBuildList({[this](World& w) {
        auto scene = ProbedScene(journal, {"A", "B", "B/B1", "C", "D", "D/D1", "D/D2"})(w);
        // Only names without a slash become roots, so the indices are A 0, B 1, C 2 and D 3.
        Object& d = *scene[3];
        Destroyer& early = scene[0]->AddComponent<Destroyer>();
        early.atLoad = scene[1].get();  // a later root, before its load step
        early.atCreate = scene[2].get();  // a later root, loaded but not yet created
        d.FindChild("D1")->AddComponent<Destroyer>().atLoad = &d;  // its parent, while its load steps run
        return scene;
    }});
    world.LoadSceneAdditive(0);
    StepFrames(2);
    // D1's own load step is journaled although it also destroys D, but its sibling D2, next in
    // line, never gets one.
    for (const char* call : {"load:A", "create:A", "load:C", "load:D", "load:D1"}) EXPECT_TRUE(Holds(journal, call)) << call;
    for (const char* call : {"load:B", "load:B1", "create:C", "load:D2", "create:D", "frame:C"})
        EXPECT_FALSE(Holds(journal, call)) << call;
    // Each removed object reports its end exactly once, children included, even B and B1, whose
    // load steps never ran. Neither the destroying call nor the rest of the load may repeat it.
    for (const char* name : {"B", "B1", "C", "D", "D1", "D2"})
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("gone:") + name), 1) << name;
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name, "A");
}

TEST_F(LifecycleTest, CreationRunsOnceTheFirstTimeActiveBeforeTheFirstFrame) {
    Probe& shown = Probed("Shown");
    Probe& hidden = Probed("Hidden");
    hidden.object().SetActive(false);
    Object& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    // Joins under a parent that is already inactive. Its load step still runs at once, because
    // inactivity holds back creation and frames but not loading.
    Probed("Nested", &parent);
    Probe& stopped = Probed("Stopped");
    // Shown was made first and is created first, so Stopped is turned off in the same pass just
    // before its own turn comes.
    shown.onCreate = [&](Probe&) { stopped.object().SetActive(false); };
    EXPECT_EQ(Take(), (Journal{"load:Shown", "load:Hidden", "load:Nested", "load:Stopped"}))
        << "a component joining a running object loads at once";

    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"create:Shown", "frame:Shown"}))
        << "inactive objects, objects under an inactive parent and one deactivated by an earlier creation routine wait";

    hidden.object().SetActive(true);
    parent.SetActive(true);
    // Shown has been created by now. Turning it off here and on again below tests that being
    // active a second time brings frames back but no second creation.
    shown.object().SetActive(false);
    StepFrames(1);
    const Journal second = Take();
    EXPECT_EQ(Phases(second), (Names{"create", "frame"})) << testing::PrintToString(second);
    EXPECT_TRUE(Holds(second, "create:Hidden") && Holds(second, "create:Nested"));
    EXPECT_FALSE(Holds(second, "frame:Shown"));

    shown.object().SetActive(true);
    StepFrames(2);
    const Journal later = Take();
    EXPECT_EQ(Phases(later), (Names{"frame"})) << "never a second creation routine";
    EXPECT_EQ(std::count(later.begin(), later.end(), "frame:Shown"), 2);
}

class EditorLifecycleTest : public WorldTest {
protected:
    EditorLifecycleTest() : WorldTest(/*playing=*/false) {}
};

TEST_F(EditorLifecycleTest, EditorFramesReplaceFramesWhileNotPlaying) {
    Probed("Board");
    StepFrames(2);
    // Loading and creation happen outside play too; only the frame call differs. Switching to
    // playing afterwards must not create Board again.
    EXPECT_EQ(Take(), (Journal{"load:Board", "create:Board", "editor:Board", "editor:Board"}));
    world.SetPlaying(true);
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"frame:Board"}));
}

TEST_F(LifecycleTest, FocusChangesReachActiveComponentsOnce) {
    Probed("Screen");
    Probed("Hidden").object().SetActive(false);
    StepFrames(1);
    Take();
    // Set once but followed by two steps: the first reports the loss and clears it, so the second
    // has only a frame call. Hidden is never told.
    world.input().focusChange = false;
    StepFrames(2);
    EXPECT_EQ(Take(), (Journal{"focus-:Screen", "frame:Screen", "frame:Screen"}));
    world.input().focusChange = true;
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"focus+:Screen", "frame:Screen"}));
}

TEST_F(LifecycleTest, PostedCompletionsRunAtTheStartOfTheNextFrame) {
    Probe& client = Probed("Client");
    client.onFrame = [&](Probe&) {
        // Posts from frame 1 only; otherwise every frame would add another pair of completions.
        if (world.clock().frameCount() != 1) return;
        world.Post([&] {
            journal.push_back("done");
            // Posted while completions are being run. It must wait for frame 3 instead of joining
            // the pass of frame 2, or a completion that always posts another would never let the
            // frame go on.
            world.Post([&] { journal.push_back("done again"); });
        });
    };
    StepFrames(3);
    EXPECT_EQ(Take(), (Journal{"load:Client", "create:Client", "frame:Client", "done", "frame:Client", "done again",
                               "frame:Client"}));
}

}  // namespace
}  // namespace qv::test
