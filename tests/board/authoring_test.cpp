// Authoring in the editor: the board rebuilds its lattice when resized, colours it in a pattern on
// request, and keeps showing its solved arrangement.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/board/color_patterns.h"
#include "game/screen/ui_manager.h"
#include "tests/board/board_fixture.h"

namespace qv::test {
namespace {

using AuthoringTest = BoardTest;
using Rows = std::vector<std::string>;

const Rows kFourByFour{"RBYG", "BYGP", "YGPU", "GPUR"};

struct DotCount {
    int moving = 0, square = 0;
};

DotCount ChildDots(const PuzzleMaker& board) {
    DotCount count;
    for (const auto& child : board.object().children())
        if (child->GetComponent<Dot>()) ++(child->GetComponent<MoveDot>() ? count.moving : count.square);
    return count;
}

// Rows from the top of the square dots' colours, to check that both layers were coloured alike.
Rows SquareLayout(const PuzzleMaker& board) {
    Rows rows;
    for (int j = board.Height - 1; j >= 0; --j) {
        std::string row;
        for (int i = 0; i < board.Width; ++i) {
            const Dot* dot = board.SquareDotAt(i, j);
            row += dot ? LetterOf(dot->MyColor) : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(AuthoringTest, ResizingRebuildsAFullLatticeOfTemplateCopies) {
    Load({.squares = kFourByFour, .withTemplates = true}, /*playing=*/false);
    Step();
    EXPECT_EQ(ChildDots(*board).moving, 16);
    board->Width = 5;
    Step();
    EXPECT_EQ(ChildDots(*board).moving, 20);
    EXPECT_EQ(ChildDots(*board).square, 20);
    board->Height = 5;
    Step();
    EXPECT_EQ(ChildDots(*board).moving, 25);
    EXPECT_EQ(ChildDots(*board).square, 25);
    ASSERT_EQ(board->GridWidth(), 5);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const Dot* moving = board->MovingDotAt(i, j);
            const Dot* square = board->SquareDotAt(i, j);
            ASSERT_TRUE(moving && square);
            EXPECT_EQ(moving->object().position, (Vec3{float(i), float(j), 0}));
            EXPECT_EQ(square->object().position, (Vec3{float(i), float(j), -4}));
            EXPECT_EQ(moving->MyColor, DotColor::Red);  // the templates' colour
            EXPECT_EQ(moving->renderer()->material.color.a, 1.0f);
        }
    // The templates survive the rebuild, so the author can resize again.
    EXPECT_TRUE(board->MovingDot && board->SquareDot);
    EXPECT_EQ(world->FindAllActive<Dot>().size(), 50u);
}

TEST_F(AuthoringTest, TheEditorShowsTheSolvedArrangementAndLeavesNarrowBoardsAlone) {
    Load({.squares = kFourByFour, .seed = 3, .withTemplates = true}, /*playing=*/false);
    // The creation routine shuffled, and the editor frame of the same frame undid it.
    EXPECT_NE(board->ShuffledDotAt(0, 0), board->InitialDotAt(0, 0));
    EXPECT_EQ(Layout(), kFourByFour);
    for (const Dot* dot : MovingDots()) EXPECT_EQ(dot->object().position.z, 0.0f);
    EXPECT_TRUE(board->PlayerCanMove());
    board->Width = 1;
    board->generatePuzzleColorNumber = 2;
    Step();
    EXPECT_EQ(ChildDots(*board).moving, 16);
    EXPECT_EQ(Layout(), kFourByFour);
    EXPECT_EQ(board->generatePuzzleColorNumber, 2) << "a narrow board serves no request";
}

struct PatternCase {
    int colors;
    int width, height;
    Rows expected;  // from the top
};

class PatternTest : public BoardTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, ColoursBothLayersInThePatternThenClearsTheRequest) {
    const PatternCase& c = GetParam();
    Load({.squares = Rows(static_cast<size_t>(c.height), std::string(static_cast<size_t>(c.width), 'G')),
          .withTemplates = true},
         /*playing=*/false);
    board->generatePuzzleColorNumber = c.colors;
    Step();
    EXPECT_EQ(Layout(), c.expected);
    EXPECT_EQ(SquareLayout(*board), c.expected);
    EXPECT_EQ(board->generatePuzzleColorNumber, 0);
    const Dot& corner = *board->MovingDotAt(0, c.height - 1);
    EXPECT_EQ(corner.renderer()->material.color, corner.Color);  // refreshed at once
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PatternTest,
    ::testing::Values(PatternCase{2, 4, 4, {"RBRB", "BRBR", "RBRB", "BRBR"}},
                      PatternCase{3, 3, 3, {"RYB", "YBR", "BRY"}},
                      PatternCase{4, 4, 3, {"RYBG", "BGRY", "RYBG"}},
                      PatternCase{5, 5, 2, {"RBYGP", "GPRBY"}},
                      PatternCase{6, 6, 2, {"RBGUPY", "PYRBGU"}},
                      // numbers without a pattern only refresh the colours
                      PatternCase{7, 2, 2, {"GG", "GG"}}, PatternCase{1, 2, 2, {"GG", "GG"}},
                      PatternCase{-2, 2, 2, {"GG", "GG"}}));

TEST_F(AuthoringTest, AHoleIsSkippedByTheColouring) {
    Load({.squares = {"GGG", "GGG", "GGG"}, .withTemplates = true}, /*playing=*/false);
    Step();
    for (Dot* dot : {board->MovingDotAt(2, 2), board->SquareDotAt(2, 2)}) world->DestroyImmediate(dot->object());
    board->generatePuzzleColorNumber = 3;
    Step();
    EXPECT_EQ(Layout(), (Rows{"RY.", "YBR", "BRY"}));
    EXPECT_EQ(SquareLayout(*board), (Rows{"RY.", "YBR", "BRY"}));
    Step(3);  // and every frame after goes on restoring the layout without the lost dots
    EXPECT_EQ(Layout(), (Rows{"RY.", "YBR", "BRY"}));
}

TEST(ColorPatterns, EveryPatternStartsRedAtTheTopLeftAndNeverGoesNegative) {
    for (int colors = kMinPatternColors; colors <= kMaxPatternColors; ++colors)
        for (int height = 1; height <= 7; ++height) {
            EXPECT_EQ(PatternColor(colors, 0, height - 1, height), DotColor::Red);
            for (int i = 0; i < 9; ++i)
                for (int j = 0; j < height; ++j) {
                    const auto color = PatternColor(colors, i, j, height);
                    ASSERT_TRUE(color.has_value());
                    EXPECT_LT(static_cast<int>(*color), 6);
                }
        }
    EXPECT_FALSE(PatternColor(2, 0, 3, 3).has_value());  // a row above the board
}

}  // namespace
}  // namespace qv::test
