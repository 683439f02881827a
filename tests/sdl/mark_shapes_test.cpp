// The colour marks as every frontend rasterises them: one shape per dot colour, filled for moving
// dots and outlined for square dots, no two alike, each within its box.
#include <gtest/gtest.h>

#include <vector>

#include "game/dots/dot_marks.h"
#include "platform/raster/shapes.h"

namespace qv {
namespace {

constexpr int kSide = 48;  // about a moving dot's size on the smallest cells of a phone
constexpr DotColor kColors[] = {DotColor::Red, DotColor::Blue, DotColor::Yellow, DotColor::Green, DotColor::Pink, DotColor::Purple};

raster::Mask MaskOf(DotColor color, bool moving) {
    return raster::ShapeMask(MarkMeshOf(color, moving), {1, 1, kSide + 1, kSide + 1}, kSide + 2, kSide + 2);
}

// How many pixels two masks disagree on by more than half coverage.
int Differing(const raster::Mask& a, const raster::Mask& b) {
    int n = 0;
    for (size_t k = 0; k < a.alpha().size(); ++k) n += (a.alpha()[k] > 127) != (b.alpha()[k] > 127);
    return n;
}

TEST(MarkShapes, EveryColourHasAShapeOfItsOwnOnMovingAndSquareDots) {
    for (const bool moving : {true, false}) {
        std::vector<raster::Mask> masks;
        for (DotColor color : kColors) masks.push_back(MaskOf(color, moving));
        for (size_t a = 0; a < masks.size(); ++a)
            for (size_t b = a + 1; b < masks.size(); ++b)
                EXPECT_GT(Differing(masks[a], masks[b]), kSide * kSide / 20)
                    << (moving ? "moving " : "square ") << a << " and " << b << " look alike";
    }
}

// Filled marks cover their middle and outlines leave it open (the moving dot beneath shows there);
// each covers a fair share of its box and stays off the mask's clear border.
TEST(MarkShapes, FilledMarksCoverTheirMiddleOutlinesLeaveItOpenAndBothKeepToTheirBox) {
    for (DotColor color : kColors)
        for (const bool moving : {true, false}) {
            const raster::Mask mask = MaskOf(color, moving);
            int covered = 0, border = 0;
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x) {
                    covered += mask.at(x, y) > 127;
                    if (x == 0 || y == 0 || x == mask.width() - 1 || y == mask.height() - 1) border += mask.at(x, y);
                }
            const int middle = mask.at(kSide / 2 + 1, kSide / 2 + 1);
            const int c = static_cast<int>(color);
            EXPECT_EQ(border, 0) << c;
            EXPECT_GT(covered, kSide * kSide / (moving ? 3 : 8)) << c << (moving ? " moving" : " square");
            if (moving) {
                EXPECT_EQ(middle, 255) << c;
            } else if (color != DotColor::Pink) {  // the cross's outline is its two strokes, crossing there
                EXPECT_EQ(middle, 0) << c;
            }
        }
}

}  // namespace
}  // namespace qv
