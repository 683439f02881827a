// UI rectangles: corners in screen pixels in the element's own order.
#include "engine/ui.h"

#include "tests/engine/engine_test_support.h"

namespace qv::test {
namespace {

using Corners = std::array<Vec3, 4>;

// One element on one screen. The rotation is in degrees and kept apart from the rectangle because
// it belongs to the object, not to the RectTransform.
struct CornerCase {
    const char* name;
    float screenWidth, screenHeight;
    RectTransform rect;
    float rotation;
    Corners corners;  // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right, as the element sees them
    friend void PrintTo(const CornerCase& c, std::ostream* out) { *out << c.name; }
};

// Leaves anchors and pivot at their defaults, which centre the element: on a 1080 by 1920 screen a
// 200 by 100 size spans 440 to 640 across and 910 to 1010 up.
RectTransform Centred(Vec2 size, Vec2 scale = {1, 1}) {
    RectTransform rect;
    rect.sizeDelta = size;
    rect.scale = scale;
    return rect;
}

// With anchors and pivot all at the corner, the position is simply the element's own bottom-left
// corner in reference pixels.
RectTransform BottomLeft(Vec2 position, Vec2 size) {
    RectTransform rect;
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

class RectCorners : public WorldTest, public testing::WithParamInterface<CornerCase> {};

TEST_P(RectCorners, AreInTheElementsOwnOrder) {
    const CornerCase& c = GetParam();
    world.SetScreenSize(c.screenWidth, c.screenHeight);
    Object& element = world.CreateObject("Button");
    element.rotation = c.rotation;
    const RectTransform& rect = element.AddComponent<RectTransform>(c.rect);
    const Corners corners = rect.GetScreenCorners();
    for (size_t k = 0; k < 4; ++k) {
        // Rotation goes through rounded arithmetic, so corners are compared within a thousandth of
        // a pixel.
        EXPECT_NEAR(corners[k].x, c.corners[k].x, 1e-3) << "corner " << k;
        EXPECT_NEAR(corners[k].y, c.corners[k].y, 1e-3) << "corner " << k;
    }
}

// In the quarter turn, corner 0 lies at (-100, -50) from the pivot and turns to (50, -100), which
// from the centre (540, 960) gives (590, 860). On the half-size screen every length is halved, so
// the right edge is (10 + 100) / 2 = 55.
INSTANTIATE_TEST_SUITE_P(
    Elements, RectCorners,
    testing::Values(
        CornerCase{"Centred", 1080, 1920, Centred({200, 100}), 0,
                   {{{440, 910, 0}, {440, 1010, 0}, {640, 1010, 0}, {640, 910, 0}}}},
        // mirrored left to right: corner 0 lies on the right edge
        CornerCase{"Mirrored", 1080, 1920, Centred({200, 100}, {-1, 1}), 0,
                   {{{640, 910, 0}, {640, 1010, 0}, {440, 1010, 0}, {440, 910, 0}}}},
        // a quarter turn counter-clockwise about the pivot
        CornerCase{"QuarterTurn", 1080, 1920, Centred({200, 100}), 90,
                   {{{590, 860, 0}, {490, 860, 0}, {490, 1060, 0}, {590, 1060, 0}}}},
        // reference pixels scaled to a half-size screen
        CornerCase{"HalfSizeScreen", 540, 960, BottomLeft({10, 20}, {100, 50}), 0,
                   {{{5, 10, 0}, {5, 35, 0}, {55, 35, 0}, {55, 10, 0}}}}),
    CaseName<CornerCase>);

using RectLayout = WorldTest;

TEST_F(RectLayout, AStretchedChildRectFollowsItsParentsRect) {
    Object& panel = world.CreateObject("Panel");
    panel.AddComponent<RectTransform>(BottomLeft({100, 200}, {200, 100}));
    RectTransform& inset = world.CreateObject("Inset", &panel).AddComponent<RectTransform>();
    inset.anchorMin = {0, 0};
    inset.anchorMax = {1, 1};
    // With anchors on the parent's corners, the size is relative to the parent: 200 - 20 = 180
    // wide and 100 - 20 = 80 high, inset by 10 on each side. The result reads x, y, width, height.
    inset.sizeDelta = {-20, -20};
    const std::array<float, 4> expected{110, 210, 180, 80};
    EXPECT_EQ(inset.ScreenRect(), expected);
}

}  // namespace
}  // namespace qv::test
