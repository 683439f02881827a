// The frame as a list: what is drawn, where, in which order. No display needed.
#include "engine/draw_list.h"

#include <cmath>

#include "tests/sdl/sdl_test_support.h"

namespace qv::test {
namespace {

using ::testing::ElementsAre;

// Both helpers build the list anew from the world as it stands, so a test can change an object and
// ask again.
class DrawListTest : public SdlWorldTest {
protected:
    std::vector<ShapeItem> Shapes() const {
        std::vector<ShapeItem> shapes;
        for (const auto& item : BuildDrawList(world).items)
            if (const auto* shape = std::get_if<ShapeItem>(&item)) shapes.push_back(*shape);
        return shapes;
    }

    // What the list draws, in its order: shapes by depth, texts by string, images by picture.
    std::vector<std::string> Order() const {
        std::vector<std::string> order;
        for (const auto& item : BuildDrawList(world).items) {
            // The depth is cut to a whole number for its label, so tests that tell shapes apart
            // this way need whole and distinct depths.
            if (const auto* shape = std::get_if<ShapeItem>(&item)) order.push_back("z" + std::to_string(int(shape->depth)));
            if (const auto* text = std::get_if<TextItem>(&item)) order.push_back(text->text);
            if (const auto* image = std::get_if<ImageItem>(&item)) order.push_back(image->sprite);
        }
        return order;
    }
};

// The camera looks towards greater z, so 20 is farthest and drawn first, and -4 is nearest and
// drawn last. The title was added before the shapes but still follows them, since the UI is laid
// over the finished board.
TEST_F(DrawListTest, DrawsShapesBackToFrontThenTheUIInHierarchyOrder) {
    AddText("Title", "title", {100, 180}, {100, 20}, 12);
    AddShape("Square dot", Mesh::Ring, {0, 0, -4}, 0.29f, kRed);  // first in the hierarchy, yet in front
    AddShape("Moving dot", Mesh::Disc, {0, 0, 0}, 0.5f, kWhite);
    AddShape("Background", Mesh::Quad, {0, 0, 20}, 5, kBlack);
    Object& logo = AddElement("Logo", {100, 20}, {20, 20});
    logo.AddComponent<UIImage>().sprite = "leaderboard";
    AddText("Under the logo", "child", {100, 20}, {20, 20}, 12).object().SetParent(&logo);
    EXPECT_THAT(Order(), ElementsAre("z20", "z0", "z-4", "title", "leaderboard", "child"));
}

// The game's screen is the first scene; a level's tutorial, loaded beside it, lies beneath its menu.
TEST_F(DrawListTest, TheFirstScenesUIStandsOverTheUIOfTheScenesBesideIt) {
    AddText("Menu", "menu", {100, 100}, {80, 80}, 12);
    Object& level = world.CreateObject("Level", nullptr, 3);  // loaded after the first scene
    AddText("Hint", "hint", {100, 100}, {80, 20}, 12).object().SetParent(&level);
    AddText("Status", "status", {100, 20}, {80, 20}, 12);
    // Creation order alone would give menu, hint, status. The later scene's hint moves to the
    // front as a group, while the first scene's two texts keep their order.
    EXPECT_THAT(Order(), ElementsAre("hint", "menu", "status"));
}

TEST_F(DrawListTest, AnOpaqueQuadOverTheWholeScreenBecomesTheBackground) {
    AddShape("Far", Mesh::Disc, {0, 0, 40}, 1, kRed);
    AddShape("Backdrop", Mesh::Quad, {0, 0, 20}, 10.5f, kWhite);
    AddShape("Dot", Mesh::Disc, {0, 0, 0}, 1, kRed);
    // The far disc at 40 lies wholly behind the backdrop at 20, so both leave the list: the quad
    // survives only as the background colour, and the dot in front is all that remains to draw.
    DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.background, kWhite);
    EXPECT_THAT(Order(), ElementsAre("z0"));
    // Not when something could show through it or around it.
    world.FindByPath("Backdrop")->GetComponent<MeshRenderer>()->material.color = kWhite.WithAlpha(0.9f);
    EXPECT_THAT(Order(), ElementsAre("z40", "z20", "z0"));
    // Opaque again, so that only the size can keep the quad from becoming the background. At 9
    // wide it leaves the sides of the screen uncovered, however tall it is.
    world.FindByPath("Backdrop")->GetComponent<MeshRenderer>()->material.color = kWhite;
    world.FindByPath("Backdrop")->localScale = {9, 20, 1};
    EXPECT_THAT(Order(), ElementsAre("z40", "z20", "z0"));
}

// Equal depths give the sort nothing to decide by, so it has to be stable. Otherwise overlapping
// shapes could swap places.
TEST_F(DrawListTest, ShapesAtOneDepthKeepTheirHierarchyOrder) {
    AddShape("First", Mesh::Disc, {0, 0, 0}, 1, kRed);
    AddShape("Second", Mesh::Square, {0, 0, 0}, 1, kWhite);
    const auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].mesh, Mesh::Disc);
    EXPECT_EQ(shapes[1].mesh, Mesh::Square);
}

TEST_F(DrawListTest, ProjectsThroughTheMainCamera) {
    // The view is 10 units high, 200 pixels over 20.
    world.SetScreenSize(400, 200);  // 20 pixels per unit; the camera's point at the centre (200, 100)
    camera->object().position = {1, 2, -10};
    Object& board = AddShape("Board", Mesh::Square, {1, 2, 0}, 2, kWhite);
    AddShape("Dot", Mesh::Disc, {3, 1, 0}, 0.5f, kRed, &board);  // drawn at its parent's scale too
    // The turn reaches the child's drawn rotation but leaves its centre alone: positions here are
    // not relative to the parent.
    board.rotation = 30;
    const auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].center, (Vec2{200, 100}));
    EXPECT_EQ(shapes[0].size, (Vec2{40, 40}));
    // The dot is 2 units right of the camera and 1 below it: 200 + 2 * 20 = 240 and 100 - 1 * 20 =
    // 80, with y growing upwards. Its size is 0.5 times the parent's 2, one unit or 20 pixels.
    EXPECT_EQ(shapes[1].center, (Vec2{240, 80}));
    EXPECT_EQ(shapes[1].size, (Vec2{20, 20}));
    EXPECT_FLOAT_EQ(shapes[1].rotation, 30);
    const DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.width, 400);
    EXPECT_EQ(list.height, 200);
    EXPECT_EQ(list.background, kBlue);
}

// Apart from the two shown items, each object has one reason to be left out, so a label that turns
// up in the order points at the check that failed.
TEST_F(DrawListTest, SkipsWhatCannotBeSeen) {
    AddShape("Shown", Mesh::Disc, {0, 0, 0}, 1, kRed);
    AddShape("Inactive", Mesh::Disc, {0, 0, 0}, 1, kRed).SetActive(false);
    Object& hidden = AddShape("Inactive parent", Mesh::Disc, {0, 0, 0}, 1, kRed);
    AddShape("Under an inactive parent", Mesh::Disc, {0, 0, 0}, 1, kRed, &hidden);
    // Only the parent is switched off. The child's own flag stays on, so the list has to take the
    // parents into account.
    hidden.SetActive(false);
    AddShape("Clear", Mesh::Disc, {0, 0, 0}, 1, kRed.WithAlpha(0));
    AddShape("Behind the camera", Mesh::Disc, {0, 0, -11}, 1, kRed);
    AddShape("Off screen", Mesh::Disc, {6, 0, 0}, 1, kRed);
    AddShape("Flat", Mesh::Disc, {0, 0, 0}, 0, kRed);
    // NaN compares false with everything, so a test that only asks whether a shape lies beyond an
    // edge would let it through.
    AddShape("Nowhere", Mesh::Disc, {std::nanf(""), 0, 0}, 1, kRed);
    AddShape("Boundless", Mesh::Disc, {0, 0, 0}, INFINITY, kRed);
    AddText("Clear text", "clear", {100, 100}, {50, 20}, 12, kBlack.WithAlpha(0));
    AddText("Empty text", "", {100, 100}, {50, 20}, 12);
    AddText("Inactive text", "inactive", {100, 100}, {50, 20}, 12).object().SetActive(false);
    // Without a RectTransform the text has no place on the screen.
    world.CreateObject("No rectangle").AddComponent<UIText>().text = "nowhere";
    // A horizontal scale of 0 leaves the image no width.
    AddElement("Collapsed", {100, 100}, {20, 20}, {0, 1}).AddComponent<UIImage>();
    AddElement("Unplaced", {std::nanf(""), 100}, {20, 20}).AddComponent<UIImage>();
    AddText("Shown text", "shown", {100, 100}, {50, 20}, 12);
    EXPECT_THAT(Order(), ElementsAre("z0", "shown"));
}

TEST_F(DrawListTest, WithoutACameraDrawsOnlyTheUIOnBlack) {
    // Shapes need the camera to be projected, while UI elements are placed from the screen alone,
    // so only the title survives.
    world.DestroyImmediate(camera->object());
    AddShape("Dot", Mesh::Disc, {0, 0, 0}, 1, kRed);
    AddText("Title", "title", {100, 100}, {50, 20}, 12);
    const DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.background, kBlack);
    EXPECT_THAT(Order(), ElementsAre("title"));
}

TEST_F(DrawListTest, TextsCarryTheirLookAndAFontSizedForTheScreen) {
    world.SetScreenSize(540, 960);  // half the reference screen
    UIText& text = AddText("Moves", "Moves: 3", {270, 500}, {200, 40}, 26);
    // Font sizes are in reference pixels: 52 at a UI scale of 0.5 comes out as 26 on this screen.
    text.fontSize = 52;
    text.bold = true;
    text.align = TextAlign::Right;
    text.color = {0.2f, 0.3f, 0.4f, 0.5f};
    const DrawList list = BuildDrawList(world);
    ASSERT_EQ(list.items.size(), 1u);
    const auto& item = std::get<TextItem>(list.items[0]);
    EXPECT_FLOAT_EQ(item.fontPixels, 26);
    EXPECT_TRUE(item.bold);
    EXPECT_EQ(item.align, TextAlign::Right);
    EXPECT_EQ(item.color, text.color);
    EXPECT_FLOAT_EQ(list.uiScale, 0.5f);
}

// The drawn rectangle is the one the buttons' hit areas are taken from, in every layout.
struct PlacementCase {
    // Goes into the test's name, where gtest accepts only letters, digits and underscores.
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size, scale;
    float rotation;
    bool inParent;
};

class UIPlacementMatchesCorners : public SdlWorldTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(UIPlacementMatchesCorners, InTheElementsOwnOrder) {
    const PlacementCase& c = GetParam();
    // A screen at half the reference size, so that a placement that forgets the UI scale cannot
    // match.
    world.SetScreenSize(540, 960);
    Object* parent = nullptr;
    if (c.inParent) {
        parent = &world.CreateObject("Panel");
        auto& panel = parent->AddComponent<RectTransform>();
        panel.anchoredPosition = {100, -200};
        panel.sizeDelta = {600, 400};
    }
    Object& element = world.CreateObject("Element", parent);
    element.rotation = c.rotation;
    auto& rect = element.AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    rect.scale = c.scale;
    // Corners are compared index by index, not as a set. A mirrored or turned element can cover
    // the same rectangle with its corners in another order, and its picture would then be drawn
    // the wrong way round.
    const auto expected = rect.GetScreenCorners();
    const auto corners = PlaceUIElement(rect).Corners();
    for (size_t k = 0; k < 4; ++k) {
        // Rotation goes through sines and cosines on coordinates of several hundred pixels, so
        // float results are compared to within a thousandth of a pixel.
        EXPECT_NEAR(corners[k].x, expected[k].x, 1e-3) << "corner " << k;
        EXPECT_NEAR(corners[k].y, expected[k].y, 1e-3) << "corner " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UIPlacementMatchesCorners,
    testing::Values(PlacementCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 1}, 0, false},
                    PlacementCase{"MirroredArrow", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-400, 180}, {120, 120}, {-1, 1}, 0, false},
                    PlacementCase{"TurnedOffPivot", {0.5f, 1}, {0.5f, 1}, {0, 1}, {30, -470}, {320, 80}, {1, 1}, 20, false},
                    PlacementCase{"ScaledAndFlipped", {0, 0}, {0, 0}, {0.25f, 0.75f}, {300, 300}, {80, 40}, {2, -0.5f}, -45, false},
                    PlacementCase{"StretchedInAPanel", {0, 0}, {1, 0.5f}, {0.5f, 0}, {10, 20}, {-40, 30}, {-1, 1}, 90, true}),
    CaseName<PlacementCase>);

TEST_F(DrawListTest, AMirroredElementIsDrawnMirrored) {
    AddElement("Previous", {50, 100}, {40, 40}, {-1, 1}).AddComponent<UIText>().text = ">";
    const DrawList list = BuildDrawList(world);
    const auto& item = std::get<TextItem>(list.items.back());
    EXPECT_TRUE(item.place.mirroredX());
    EXPECT_FALSE(item.place.mirroredY());
    // Corner 0, the element's own lower-left, lies on the screen's right.
    EXPECT_FLOAT_EQ(item.place.Corners()[0].x, 70);
    // The centre is at x = 50 and half the width is 20, so the mirrored corners fall at 50 + 20 =
    // 70 and 50 - 20 = 30.
    EXPECT_FLOAT_EQ(item.place.Corners()[2].x, 30);
}

}  // namespace
}  // namespace qv::test
