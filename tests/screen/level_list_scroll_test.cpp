// The level list's scrolling: a drag moves the rows with the finger and stops at either end, a
// press that stays within the slop is a tap, a flick coasts and comes to rest, the wheel steps.
#include "game/screen/level_list_scroll.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr float kFrame = 1.0f / 60;

// A list of 2000 reference pixels seen through 600: it goes down by at most 1400.
ListScroll List() {
    ListScroll list;
    list.SetExtent(2000, 600);
    return list;
}

// A press at `from`, then one frame a step to `to`, then the release; whether it was a tap.
bool Drag(ListScroll& list, float from, float to, int steps = 10) {
    list.Press(from);
    for (int k = 1; k <= steps; ++k) list.Hold(from + (to - from) * static_cast<float>(k) / static_cast<float>(steps), kFrame);
    return list.Release();
}

TEST(ListScroll, ADragMovesTheRowsWithTheFingerAndStopsAtEitherEnd) {
    struct Case {
        const char* drag;
        float start, from, to, offset;
    };
    for (const Case c : {Case{"up by 300: the list goes down by as much", 0, 100, 400, 300},
                         Case{"down from the top: it stays at the top", 0, 400, 100, 0},
                         Case{"up by far more than the list", 0, 0, 5000, 1400},
                         Case{"down by 200 from halfway", 700, 400, 200, 500}}) {
        SCOPED_TRACE(c.drag);
        ListScroll list = List();
        list.ScrollTo(c.start);
        EXPECT_FALSE(Drag(list, c.from, c.to)) << "a drag is no tap";
        EXPECT_FLOAT_EQ(list.offset(), c.offset);
    }
}

TEST(ListScroll, APressWithinTheSlopIsATapAndMovesNothing) {
    ListScroll list = List();
    list.ScrollTo(300);
    EXPECT_TRUE(Drag(list, 500, 500 + ListScroll::kSlop - 1));
    EXPECT_FLOAT_EQ(list.offset(), 300);
    EXPECT_FALSE(Drag(list, 500, 500 - ListScroll::kSlop)) << "at the slop it is a drag";
    EXPECT_FALSE(list.Release()) << "a release with no press is nothing";
}

TEST(ListScroll, AFlickCoastsOnThenComesToRestOrStopsAtTheEnd) {
    ListScroll list = List();
    Drag(list, 0, 60, 4);  // 60 pixels in four frames: a gentle flick up
    const float released = list.offset();
    for (int k = 0; k < 10; ++k) list.Coast(kFrame);
    const float coasting = list.offset();
    EXPECT_GT(coasting, released) << "the list goes on after the finger has left";
    for (int k = 0; k < 600; ++k) list.Coast(kFrame);
    const float rest = list.offset();
    list.Coast(kFrame);
    EXPECT_FLOAT_EQ(list.offset(), rest) << "and comes to rest";
    EXPECT_LT(rest, list.maxOffset());

    Drag(list, 0, 1000, 2);  // far harder: it runs into the end and stays there
    for (int k = 0; k < 600; ++k) list.Coast(kFrame);
    EXPECT_FLOAT_EQ(list.offset(), 1400);

    Drag(list, 0, -600, 3);
    list.Press(0);  // a touch stops a flick
    const float held = list.offset();
    list.Release();
    list.Coast(kFrame);
    EXPECT_FLOAT_EQ(list.offset(), held);
}

// On a 390 x 844 phone a reference pixel is 0.36 of a screen pixel. Moves arrive unevenly, as
// touch events do: every other frame brings two frames' worth and the others none.
TEST(ListScroll, AFlickOnAPhoneCoastsAScreenOrMoreAndSlowsSmoothly) {
    const float scale = 390.0f / 1080;
    const float screen = 844 / scale;
    for (const float pixelsPerSecond : {2500.0f, 5000.0f}) {
        SCOPED_TRACE(pixelsPerSecond);
        ListScroll list;
        list.SetExtent(100000, screen);
        const float step = pixelsPerSecond / scale * kFrame;
        list.Press(0);
        for (int k = 1; k <= 8; ++k) list.Hold(static_cast<float>(k - k % 2) * step, kFrame);
        list.Release();
        const float released = list.offset();
        float lastStep = 1e9f;
        for (int k = 0; k < 600 && list.coasting(); ++k) {
            const float before = list.offset();
            list.Coast(kFrame);
            const float moved = list.offset() - before;
            EXPECT_LE(moved, lastStep + 1e-3f) << "frame " << k << " of the coast";
            lastStep = moved;
        }
        EXPECT_FALSE(list.coasting());
        EXPECT_GE(list.offset() - released, screen);
    }
}

TEST(ListScroll, APressOnACoastingListStopsItAndIsNoTap) {
    ListScroll list = List();
    Drag(list, 0, 300, 3);
    list.Coast(kFrame);
    ASSERT_TRUE(list.coasting());
    list.Press(0);
    const float held = list.offset();
    EXPECT_FALSE(list.Release()) << "the press that stops the list opens nothing";
    list.Coast(kFrame);
    EXPECT_FLOAT_EQ(list.offset(), held);
    EXPECT_TRUE(Drag(list, 0, 0)) << "the next press on the list at rest is a tap";
}

TEST(ListScroll, TheWheelStepsTowardsTheTopForNotchesAwayAndStopsAtTheEnds) {
    ListScroll list = List();
    list.Wheel(-2);
    EXPECT_FLOAT_EQ(list.offset(), 2 * ListScroll::kWheelStep);
    list.Wheel(1);
    EXPECT_FLOAT_EQ(list.offset(), ListScroll::kWheelStep);
    list.Wheel(5);
    EXPECT_FLOAT_EQ(list.offset(), 0);
    list.Wheel(-100);
    EXPECT_FLOAT_EQ(list.offset(), 1400);
}

TEST(ListScroll, AViewTallerThanTheListDoesNotScrollAndAShrunkListKeepsInside) {
    ListScroll list;
    list.SetExtent(400, 600);
    Drag(list, 0, 300);
    list.Wheel(-3);
    EXPECT_FLOAT_EQ(list.offset(), 0);
    list.SetExtent(2000, 600);
    list.ScrollTo(1400);
    list.SetExtent(2000, 1500);  // the screen grew taller
    EXPECT_FLOAT_EQ(list.offset(), 500);
}

}  // namespace
}  // namespace qv
