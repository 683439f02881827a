// Frames rasterised by the software renderer, checked pixel by pixel. No display needed.
#include <algorithm>
#include <cstdlib>

#include "platform/raster/pictures.h"
#include "platform/sdl/screenshot.h"
#include "tests/sdl/sdl_test_support.h"

namespace qv::test {
namespace {

using Rgb = std::array<int, 3>;

class OffscreenRenderTest : public SdlWorldTest {
protected:
    RgbaImage Render() {
        std::string error;
        EXPECT_TRUE(renderer.Draw(BuildDrawList(world), error)) << error;
        return renderer.Pixels();
    }

    // The pixel whose lower-left corner is at screen pixel (x, y), y counted up from the bottom.
    static Rgb At(const RgbaImage& image, int x, int y) {
        const auto p = image.at(x, image.height - 1 - y);
        return {p[0], p[1], p[2]};
    }

    static bool Near(const Rgb& a, const Rgb& b, int tolerance = 2) {
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(a[k] - b[k]) > tolerance) return false;
        return true;
    }

    // Columns holding a pixel unlike the background in rows y0..y1 (from the bottom).
    static std::vector<int> InkedColumns(const RgbaImage& image, Rgb background, int y0, int y1) {
        std::vector<int> columns;
        for (int x = 0; x < image.width; ++x)
            for (int y = y0; y <= y1; ++y)
                if (!Near(At(image, x, y), background, 8)) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }

    OffscreenRenderer renderer;
};

constexpr Rgb kBluePixel{0, 0, 255}, kRedPixel{255, 0, 0}, kWhitePixel{255, 255, 255};

TEST_F(OffscreenRenderTest, DrawsTheBackgroundAndAnAntiAliasedDisc) {
    // 4.05 units at 20 pixels each: a radius of 40.5 pixels, so the edge crosses the centre of the
    // pixel 40 to the right of the middle.
    AddShape("Dot", Mesh::Disc, {0, 0, 0}, 4.05f, kRed);
    const RgbaImage image = Render();
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(At(image, 0, 0), kBluePixel);
    EXPECT_EQ(At(image, 199, 199), kBluePixel);
    EXPECT_EQ(At(image, 100, 100), kRedPixel);
    EXPECT_EQ(At(image, 138, 100), kRedPixel);
    EXPECT_TRUE(Near(At(image, 140, 100), {128, 0, 127})) << "the edge is half covered";
    EXPECT_TRUE(Near(At(image, 59, 99), {128, 0, 127})) << "and so on the left";
    EXPECT_EQ(At(image, 142, 100), kBluePixel);
}

TEST_F(OffscreenRenderTest, BlendsAHalfTransparentShapeOverWhatIsBehind) {
    AddShape("Veil", Mesh::Square, {0, 0, 0}, 2, kRed.WithAlpha(0.5f));
    const RgbaImage image = Render();
    EXPECT_TRUE(Near(At(image, 100, 100), {128, 0, 127}));
    EXPECT_EQ(At(image, 100, 120), kBluePixel);
}

TEST_F(OffscreenRenderTest, AShapeMuchLargerThanTheScreenCoversIt) {
    AddShape("Giant", Mesh::Disc, {0, 0, 0}, 100, kRed);  // 2000 pixels across
    AddShape("Turned", Mesh::Square, {-4, -4, -1}, 1, kWhite).rotation = 45;
    const RgbaImage image = Render();
    EXPECT_EQ(At(image, 0, 199), kRedPixel);
    EXPECT_EQ(At(image, 100, 100), kRedPixel);
    EXPECT_EQ(At(image, 20, 20), kWhitePixel) << "the turned square's centre";
    // A diamond 20 pixels a side: its corners reach 14 pixels up, its sides pass 10 pixels away
    // along the diagonals.
    EXPECT_TRUE(Near(At(image, 20, 31), kWhitePixel, 8)) << "toward its top corner";
    EXPECT_EQ(At(image, 28, 28), kRedPixel) << "where an unturned square's corner would be";
}

TEST_F(OffscreenRenderTest, QuadsFillTheirBoxesUprightTurnedAndSeeThrough) {
    // 40 x 80 pixels turned a quarter: 80 wide, 40 high, about (40, 100).
    Object& turned = AddShape("Turned", Mesh::Quad, {-3, 0, 0}, 1, kWhite);
    turned.localScale = {2, 4, 1};
    turned.rotation = 90;
    AddShape("Veil", Mesh::Quad, {3, 0, 0}, 2, kRed.WithAlpha(0.5f));
    // Far larger than the screen, and turned so that it is drawn rather than taken as the background.
    AddShape("Backdrop", Mesh::Quad, {0, 0, 30}, 1000, kBlack).rotation = 90;
    const RgbaImage image = Render();
    EXPECT_EQ(At(image, 75, 100), kWhitePixel);
    EXPECT_EQ(At(image, 40, 125), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(image, 100, 100), (Rgb{0, 0, 0}));
    EXPECT_TRUE(Near(At(image, 160, 100), {128, 0, 0}));
}

TEST_F(OffscreenRenderTest, ASquareDotInFrontShowsTheMovingDotThroughItsHole) {
    AddShape("Square dot", Mesh::Ring, {0, 0, -4}, 2, kRed);  // 40 pixels, a hole of 24
    AddShape("Moving dot", Mesh::Disc, {0, 0, 0}, 4, kWhite);
    const RgbaImage image = Render();
    EXPECT_EQ(At(image, 100, 100), kWhitePixel);
    EXPECT_EQ(At(image, 116, 100), kRedPixel);
    EXPECT_EQ(At(image, 100, 83), kRedPixel);
    EXPECT_EQ(At(image, 130, 100), kWhitePixel);
    EXPECT_EQ(At(image, 150, 150), kBluePixel);
}

TEST_F(OffscreenRenderTest, ARingBetweenPixelsStaysCentredOnItsDisc) {
    // Fractional sizes at a place between pixels: each shape's weight must be centred where the
    // shape is, to a fraction of a pixel, or the ring would sit off-centre on its disc.
    const Vec2 center{100 + 0.013f * 20, 100 + 0.021f * 20};
    AddShape("Square dot", Mesh::Ring, {0.013f, 0.021f, -4}, 1.73f, kRed);
    AddShape("Moving dot", Mesh::Disc, {0.013f, 0.021f, 0}, 3.1f, kWhite);
    const RgbaImage image = Render();
    // The disc and the ring cover red; only the ring is red without green.
    auto centroid = [&](auto weight) {
        double sx = 0, sy = 0, sw = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const Rgb p = At(image, x, y);
                const double w = weight(p);
                sx += w * (x + 0.5), sy += w * (y + 0.5), sw += w;
            }
        return Vec2{static_cast<float>(sx / sw), static_cast<float>(sy / sw)};
    };
    const Vec2 disc = centroid([](const Rgb& p) { return p[0]; });
    const Vec2 ring = centroid([](const Rgb& p) { return p[0] - p[1]; });
    EXPECT_NEAR(disc.x, center.x, 0.15);
    EXPECT_NEAR(disc.y, center.y, 0.15);
    EXPECT_NEAR(ring.x, center.x, 0.15);
    EXPECT_NEAR(ring.y, center.y, 0.15);
}

struct AlignCase {
    const char* name;
    TextAlign align;
    int side;  // -1: starts at the left edge, 0: centred, 1: ends at the right edge
};

class TextAlignment : public OffscreenRenderTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextInsideItsRectangle) {
    camera->backgroundColor = kWhite;
    AddText("Label", "Ab", {100, 100}, {160, 40}, 24).align = GetParam().align;
    const RgbaImage image = Render();
    const auto columns = InkedColumns(image, kWhitePixel, 0, 199);
    ASSERT_FALSE(columns.empty()) << "the text is drawn";
    EXPECT_GE(columns.front(), 20);
    EXPECT_LE(columns.back(), 180);
    const int side = GetParam().side;
    const double middle = (columns.front() + columns.back()) * 0.5;
    const double measured = side < 0 ? columns.front() : side > 0 ? columns.back() : middle;
    EXPECT_NEAR(measured, side < 0 ? 20 : side > 0 ? 179 : 100, 3);
    EXPECT_LT(columns.back() - columns.front(), 60) << "the text is narrower than its box";
    EXPECT_TRUE(InkedColumns(image, kWhitePixel, 0, 75).empty()) << "nothing below the rectangle";
    EXPECT_TRUE(InkedColumns(image, kWhitePixel, 125, 199).empty()) << "nothing above it";
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignment,
                         testing::Values(AlignCase{"Left", TextAlign::Left, -1},
                                         AlignCase{"Center", TextAlign::Center, 0},
                                         AlignCase{"Right", TextAlign::Right, 1}),
                         CaseName<AlignCase>);

// A text wider than an element one line high stays on that line, smaller, inside the element (a
// best of three digits beside a par of two); in an element high enough for more lines it wraps.
TEST_F(OffscreenRenderTest, ATextTooWideForItsOneLineShrinksInsteadOfWrapping) {
    camera->backgroundColor = kWhite;
    AddText("Best", "Best: 123   Par: 13", {100, 100}, {160, 30}, 24);
    const RgbaImage image = Render();
    const auto columns = InkedColumns(image, kWhitePixel, 0, 199);
    ASSERT_FALSE(columns.empty()) << "the text is drawn";
    EXPECT_GE(columns.front(), 20);
    EXPECT_LE(columns.back(), 180);
    EXPECT_GT(columns.back() - columns.front(), 120) << "it fills most of its width";
    EXPECT_TRUE(InkedColumns(image, kWhitePixel, 0, 84).empty()) << "nothing below the element";
    EXPECT_TRUE(InkedColumns(image, kWhitePixel, 116, 199).empty()) << "nothing above it";
}

TEST_F(OffscreenRenderTest, ATextWiderThanAnElementOfSeveralLinesWraps) {
    camera->backgroundColor = kWhite;
    AddText("Words", "Best: 123   Par: 13", {100, 100}, {160, 90}, 24);
    const RgbaImage image = Render();
    EXPECT_FALSE(InkedColumns(image, kWhitePixel, 102, 144).empty()) << "a first line above the middle";
    EXPECT_FALSE(InkedColumns(image, kWhitePixel, 56, 98).empty()) << "a second below it";
}

TEST_F(OffscreenRenderTest, AMirroredPictureIsThePictureFlipped) {
    camera->backgroundColor = kWhite;
    Object& logo = AddElement("Logo", {100, 100}, {60, 60});
    auto& image = logo.AddComponent<UIImage>();
    image.sprite = "leaderboard";  // bars of three heights: not symmetric
    image.color = kBlack;
    const RgbaImage plain = Render();
    logo.GetComponent<RectTransform>()->scale = {-1, 1};
    const RgbaImage mirrored = Render();
    int differences = 0, inked = 0;
    for (int y = 70; y < 130; ++y)
        for (int x = 70; x < 130; ++x) {
            if (!Near(At(plain, x, y), kWhitePixel)) ++inked;
            if (!Near(At(mirrored, x, y), At(plain, 199 - x, y), 4)) ++differences;
        }
    EXPECT_GT(inked, 600);
    EXPECT_EQ(differences, 0);
    EXPECT_NE(plain.pixels, mirrored.pixels);
}

TEST_F(OffscreenRenderTest, AMirroredArrowPointsTheOtherWay) {
    camera->backgroundColor = kWhite;
    UIText& arrow = AddText("Next", ">", {100, 100}, {60, 60}, 48);
    // Where the ink lies across one row, as a mean column.
    auto inkAt = [&](const RgbaImage& image, int y0, int y1) {
        double sum = 0, weight = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = 70; x < 130; ++x) {
                const double ink = 255 - At(image, x, y)[0];
                sum += ink * x, weight += ink;
            }
        return sum / weight;
    };
    const RgbaImage next = Render();
    EXPECT_GT(inkAt(next, 99, 101), inkAt(next, 70, 130) + 3) << "\">\" has its point on the right";
    arrow.object().GetComponent<RectTransform>()->scale = {-1, 1};
    const RgbaImage previous = Render();
    EXPECT_LT(inkAt(previous, 99, 101), inkAt(previous, 70, 130) - 3) << "mirrored, on the left";
}

TEST_F(OffscreenRenderTest, AnUnknownPictureIsAPlainRectangleInItsColour) {
    auto& image = AddElement("Logo", {100, 100}, {40, 40}).AddComponent<UIImage>();
    image.sprite = "no such picture";
    image.color = kRed;
    const RgbaImage pixels = Render();
    EXPECT_EQ(At(pixels, 100, 100), kRedPixel);
    EXPECT_EQ(At(pixels, 100, 130), kBluePixel);
}

TEST_F(OffscreenRenderTest, EveryPictureDrawsSomethingWithinItsBox) {
    for (const auto& picture : raster::Pictures()) {
        raster::Mask mask(64, 48);
        picture.draw(mask, 0.1f);
        const auto& alpha = mask.alpha();
        EXPECT_GT(std::count_if(alpha.begin(), alpha.end(), [](auto a) { return a > 200; }), 200) << picture.name;
        EXPECT_EQ(raster::FindPicture(picture.name), &picture) << "one picture per name";
    }
}

TEST(OffscreenRendererErrors, SaysWhatIsMissing) {
    std::string error;
    OffscreenRenderer noFonts(QUORVEL_SOURCE_DIR "/no-such-assets");
    DrawList list;
    list.width = list.height = 10;
    EXPECT_FALSE(noFonts.Draw(list, error));
    EXPECT_NE(error.find("no-such-assets/fonts/DejaVuSans.ttf"), std::string::npos) << error;

    OffscreenRenderer renderer;
    list.width = 0;
    EXPECT_FALSE(renderer.Draw(list, error));
    EXPECT_NE(error.find("0 x 10"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv::test
