// Timed routines: first step at start, waits on the frame clock, ownership, stopping.
#include "tests/engine/engine_test_support.h"

namespace qv::test {
namespace {

// Owns routines without writing anything itself.
class Owner : public ComponentOf<Owner> {
public:
    // Something for a routine to write to after it has asked for its owner's destruction.
    int value = 0;
};

// Marks the end of a routine's frame, however it ends.
struct EndMark {
    // Points at a flag outside the routine, since the mark itself dies with the routine's frame.
    bool* ended;
    ~EndMark() { *ended = true; }
};

// The mark is a local of the coroutine, so its destructor runs both when the body finishes and
// when the suspended frame is destroyed. Only the first case also sets resumed, which tells the
// two apart. Both flags are held by reference and must outlive the routine.
Routine WaitThenMark(float seconds, bool& resumed, bool& ended) {
    EndMark mark{&ended};
    co_await Wait(seconds);
    resumed = true;
}

// Takes the handle by reference and reads it only after the wait, so the caller may fill it in
// after starting this routine.
Routine StopAfter(Component& owner, float seconds, const RoutineHandle& victim) {
    co_await Wait(seconds);
    owner.StopRoutine(victim);
}

class RoutineTest : public WorldTest {
protected:
    Owner& owner = world.CreateObject("Owner").AddComponent<Owner>();

    // Frames stepped until `call` is journaled; -1 if it never is within `limit` frames.
    int FramesUntil(const std::string& call, float frameTime = kFrame, int limit = 1000) {
        // Steps before it looks, so the smallest answer is 1, even for a call that was journaled
        // earlier. Each use counts afresh from the current frame.
        for (int frames = 1; frames <= limit; ++frames) {
            world.Step(frameTime);
            if (Holds(journal, call)) return frames;
        }
        return -1;
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    // Waits journals its name with 0 at the start and with the next number after each wait, so r1
    // would mean that the first wait is over.
    const RoutineHandle handle = owner.StartRoutine(Waits(journal, "r", {1.0f}));
    EXPECT_EQ(journal, (Journal{"r0"}));
    EXPECT_TRUE(world.routines().IsRunning(handle));

    const RoutineHandle finished = owner.StartRoutine(Waits(journal, "done", {}));
    EXPECT_TRUE(Holds(journal, "done0"));
    EXPECT_FALSE(world.routines().IsRunning(finished)) << "a routine without a wait ends inside the call";
    EXPECT_EQ(world.routines().count(), 1u);
}

struct WaitCase {
    const char* name;
    float frameTime;
    float wait;
    int framesBefore;  // frames stepped before the routine starts
    int frames;        // frames until it resumes
    friend void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }
};

class WaitTiming : public RoutineTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTiming, ResumesInTheFirstFrameWhoseTimeHasReachedStartPlusWait) {
    const WaitCase& c = GetParam();
    // Stepping first moves the clock away from zero, so a wait measured from anything but its own
    // start would fail. After an hour, at 3600 seconds, neighbouring floats lie about 0.00024
    // seconds apart, and a clock summed in floats could shift the resume by a frame.
    StepFrames(c.framesBefore, c.frameTime);
    owner.StartRoutine(Waits(journal, "r", {c.wait}));
    EXPECT_EQ(FramesUntil("r1", c.frameTime), c.frames);
}

// The frame count is the wait divided by the frame time, rounded up, and at least 1. At 30 Hz a
// quarter second is 7.5 frames, so 8; for BetweenFrames, 0.10 is too early for 0.125 and 0.15 is
// the first time past it, so 3.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitTiming,
    testing::Values(WaitCase{"QuarterSecond", kFrame, 0.25f, 0, 15}, WaitCase{"OneSecond", kFrame, 1.0f, 0, 60},
                    WaitCase{"StartedMidRun", kFrame, 0.25f, 7, 15},
                    WaitCase{"AfterAnHourOfFrames", kFrame, 0.25f, 216000, 15},
                    // 3 x 0.1f falls short of 0.3f by a rounding step: still three frames, not four
                    WaitCase{"TenthsSumShortOfTheWait", 0.1f, 0.3f, 0, 3},
                    WaitCase{"BetweenFrames", 0.05f, 0.125f, 0, 3}, WaitCase{"Zero", kFrame, 0.0f, 0, 1},
                    WaitCase{"LessThanAFrame", kFrame, 0.001f, 0, 1},
                    // the same waits at 30 and 120 frames a second
                    WaitCase{"QuarterSecondAt30Hz", 1.0f / 30, 0.25f, 0, 8},
                    WaitCase{"OneSecondAt30Hz", 1.0f / 30, 1.0f, 0, 30},
                    WaitCase{"StartedMidRunAt30Hz", 1.0f / 30, 0.25f, 7, 8},
                    WaitCase{"AfterAnHourOfFramesAt30Hz", 1.0f / 30, 0.25f, 108000, 8},
                    WaitCase{"QuarterSecondAt120Hz", 1.0f / 120, 0.25f, 0, 30},
                    WaitCase{"OneSecondAt120Hz", 1.0f / 120, 1.0f, 0, 120},
                    WaitCase{"StartedMidRunAt120Hz", 1.0f / 120, 0.25f, 7, 30},
                    WaitCase{"AfterAnHourOfFramesAt120Hz", 1.0f / 120, 0.25f, 432000, 30}),
    CaseName<WaitCase>);

TEST_F(RoutineTest, SuccessiveWaitsDoNotDrift) {
    for (const int rate : {60, 30, 120}) {
        SCOPED_TRACE(rate);
        const float frame = 1.0f / static_cast<float>(rate);
        // At 60, 30 and 120 frames a second, 0.2 seconds is 12, 6 and 24 frames, hence rate / 5
        // below.
        owner.StartRoutine(Waits(journal, "r", {0.2f, 0.2f, 1.0f}));  // whole frames at each rate
        EXPECT_EQ(FramesUntil("r1", frame), rate / 5);
        EXPECT_EQ(FramesUntil("r2", frame), rate / 5);
        EXPECT_EQ(FramesUntil("r3", frame), rate);

        // A second's worth of waits, each one frame long. Any error carried from wait to wait
        // would sooner or later cost an extra frame.
        owner.StartRoutine(Waits(journal, "each", std::vector<float>(static_cast<size_t>(rate), frame)));
        for (int k = 1; k <= rate; ++k) ASSERT_EQ(FramesUntil("each" + std::to_string(k), frame), 1) << "wait " << k;
        // The next rate uses the same names, and FramesUntil would find the old entries after a
        // single step.
        journal.clear();
    }
}

TEST_F(RoutineTest, AWaitStartedInAFrameRoutineNeverEndsInThatFrame) {
    Probe& probe = Probed("Starter");
    probe.onFrame = [&](Probe& self) {
        // Routines resume after the frame calls of the same frame, so a zero wait started here is
        // already due when that pass comes. It must still be left for the next frame.
        if (world.clock().frameCount() == 1) self.StartRoutine(Waits(journal, "zero", {0.0f}));
    };
    StepFrames(1);
    EXPECT_TRUE(Holds(journal, "zero0"));
    EXPECT_FALSE(Holds(journal, "zero1")) << "two steps of one routine in one frame";
    StepFrames(1);
    EXPECT_TRUE(Holds(journal, "zero1"));
}

TEST_F(RoutineTest, RoutinesStartedWhileResumingTakeTheirNextStepInALaterFrame) {
    // The lambda captures nothing and takes what it needs as parameters. The closure is a
    // temporary that is gone before the first resume, and captures would go with it, whereas
    // parameters live in the coroutine's own frame.
    owner.StartRoutine([](Component& self, Journal& log) -> Routine {
        co_await Wait(0.25f);
        log.push_back("parent1");
        // Adds a routine while the resume pass is under way. Its first step runs inside this call,
        // but the pass must not go on to resume it, although its zero wait is already due.
        self.StartRoutine(Waits(log, "child", {0.0f}));
    }(owner, journal));
    EXPECT_EQ(FramesUntil("parent1"), 15);
    EXPECT_EQ(journal, (Journal{"parent1", "child0"}));
    EXPECT_EQ(FramesUntil("child1"), 1);
}

struct EndCase {
    const char* name;
    bool immediate;       // DestroyImmediate rather than Destroy
    bool ownerIsChild;    // the routine's owner sits under the destroyed object
    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class RoutineEnd : public RoutineTest, public testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEnd, EndsWithItsOwnersObject) {
    const EndCase& c = GetParam();
    Object& doomed = world.CreateObject("Doomed");
    // When the owner is a child, the routine has to end through the destruction of the parent,
    // which the routine's owner never asked for.
    Object& host = c.ownerIsChild ? world.CreateObject("Child", &doomed) : doomed;
    Owner& target = host.AddComponent<Owner>();
    bool resumed = false, ended = false;
    target.StartRoutine(WaitThenMark(1.0f, resumed, ended));
    StepFrames(10);
    if (c.immediate)
        world.DestroyImmediate(doomed);
    else
        world.Destroy(doomed);
    // Ten frames were stepped before the destroy and 120 follow, well past the 60 that the wait
    // needs, so resumed stays false because the routine ended and not because time ran short.
    StepFrames(120);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(ended) << "the routine's frame is freed with its owner";
    EXPECT_EQ(world.routines().count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Owners, RoutineEnd,
                         testing::Values(EndCase{"Deferred", false, false}, EndCase{"Immediate", true, false},
                                         EndCase{"DeferredParent", false, true},
                                         EndCase{"ImmediateParent", true, true}),
                         CaseName<EndCase>);

TEST_F(RoutineTest, StopsByHandleFromOutsideAndFromAnotherRoutine) {
    const RoutineHandle outside = owner.StartRoutine(Waits(journal, "outside", {0.5f}));
    owner.StopRoutine(outside);
    EXPECT_FALSE(world.routines().IsRunning(outside));

    // The stopper comes first in the resume pass and stops a routine due in the same frame.
    RoutineHandle victim;
    // Victim is still empty here and gets its handle on the next line. Both waits end in frame 15,
    // and as the stopper was started first it resumes first, so victim1 is never journaled.
    owner.StartRoutine(StopAfter(owner, 0.25f, victim));
    victim = owner.StartRoutine(Waits(journal, "victim", {0.25f}));
    StepFrames(60);
    EXPECT_EQ(journal, (Journal{"outside0", "victim0"}));
    EXPECT_EQ(world.routines().count(), 0u);

    // Stopping a routine that has ended, or an empty handle, must do nothing.
    owner.StopRoutine(victim);  // already gone
    owner.StopRoutine({});
}

TEST_F(RoutineTest, ARoutineStoppedInsideItsOwnStepFinishesThatStepOnly) {
    // Declared on its own because the routine refers to it before StartRoutine has returned its
    // value; the body reads it only after the first wait.
    RoutineHandle self;
    self = owner.StartRoutine([](Component& me, const RoutineHandle& handle, Journal& log) -> Routine {
        co_await Wait(0.1f);
        // A coroutine's frame may be destroyed only while it is suspended, so this stop has to
        // wait until the step reaches its next co_await. The line after it still runs, the one
        // after that wait does not.
        me.StopRoutine(handle);
        log.push_back("rest of the step");
        co_await Wait(0.1f);
        log.push_back("never");
    }(owner, self, journal));
    StepFrames(30);
    EXPECT_EQ(journal, (Journal{"rest of the step"}));
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, AStepThatDestroysItsOwnObjectFinishesSafely) {
    // Deferred: the owner stays usable to the end of the step.
    Owner& deferred = world.CreateObject("Deferred").AddComponent<Owner>();
    deferred.StartRoutine([](Owner& me, Journal& log) -> Routine {
        co_await Wait(0.1f);
        me.world().Destroy(me.object());
        // Writes to the owner after Destroy, which is allowed because the object stays until the
        // end of the frame.
        me.value = 7;
        log.push_back(Ref<Owner>(&me) ? "still there" : "gone");
        co_await Wait(0.1f);
        log.push_back("never");
    }(deferred, journal));
    // At once: the owner is gone, the step goes on with what it holds itself.
    Owner& immediate = world.CreateObject("Immediate").AddComponent<Owner>();
    immediate.StartRoutine([](Owner& me, Journal& log) -> Routine {
        co_await Wait(0.1f);
        // Made before the destroy, and kept in the coroutine's frame, so it can be asked
        // afterwards. From the next line on, me refers to an object that is gone and must not be
        // touched; the frame itself has to last until the step suspends.
        const Ref<Owner> mine(&me);
        me.world().DestroyImmediate(me.object());
        log.push_back(mine ? "still there" : "gone");
        co_await Wait(0.1f);
        log.push_back("never");
    }(immediate, journal));
    // Taken while both owners are still alive, so that they can show afterwards that both are
    // gone.
    const Ref<Owner> refs[] = {Ref<Owner>(&deferred), Ref<Owner>(&immediate)};

    StepFrames(30);
    EXPECT_EQ(journal, (Journal{"still there", "gone"}));
    EXPECT_FALSE(refs[0] || refs[1]);
    EXPECT_EQ(world.routines().count(), 0u);
}

}  // namespace
}  // namespace qv::test
