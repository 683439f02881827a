// The debug log that tests read back, and the input state's per-frame events.
#include "tests/engine/engine_test_support.h"

namespace qv::test {
namespace {

using LogAndInput = WorldTest;

TEST_F(LogAndInput, TheDebugLogKeepsItsLinesInOrderForTests) {
    world.log().Log("Update Score Success");
    world.log().Log("Update Score Fail");
    EXPECT_EQ(world.log().lines(), (std::vector<std::string>{"Update Score Success", "Update Score Fail"}));
    // Clear lets a test read only the lines of its next part.
    world.log().Clear();
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(LogAndInput, PerFrameEventsAreClearedAfterTheStepThatSawThem) {
    bool escapeSeen = false;
    // Assigned on every frame rather than only set to true, so the second step turns it back to
    // false once the key press has been cleared.
    Probed("Screen").onFrame = [&](Probe&) { escapeSeen = world.input().KeyDown(Key::Escape); };
    Input& input = world.input();
    input.keysDown = {{Key::Escape}};
    // An optional bool: false reports that focus was lost, while an empty value means that nothing
    // changed. The check after the step is therefore has_value, not the bool itself.
    input.focusChange = false;
    input.touches = {{10, 20}};
    input.mouseHeld = true;
    input.mousePosition = {30, 40};
    world.Step(kFrame);
    EXPECT_TRUE(escapeSeen);
    EXPECT_TRUE(input.keysDown.empty());
    EXPECT_FALSE(input.focusChange.has_value());
    // Held state is the frontend's to change.
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.mouseHeld);
    EXPECT_EQ(input.mousePosition, (Vec2{30, 40}));
    world.Step(kFrame);
    EXPECT_FALSE(escapeSeen);
}

}  // namespace
}  // namespace qv::test
