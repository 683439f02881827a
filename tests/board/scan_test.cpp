// The level scan into the four grids, the counts the screen shows, and the camera fit.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "game/board/camera_size.h"
#include "tests/board/board_fixture.h"

namespace qv::test {
namespace {

using ScanTest = BoardTest;

TEST_F(ScanTest, HolesStayEmptyInEveryGridAndAreNotCounted) {
    Load({.squares = {"RB.", "GRB", "BGR"}});
    EXPECT_EQ(board->GetDotsNumber(), 8);
    EXPECT_EQ(board->GetColorsNumber(), 3);  // Red, Blue and Green, each counted once
    for (auto grid : {&PuzzleMaker::MovingDotAt, &PuzzleMaker::SquareDotAt, &PuzzleMaker::InitialDotAt,
                       &PuzzleMaker::ShuffledDotAt})
        EXPECT_EQ((board->*grid)(2, 2), nullptr);
    // Every other cell holds one dot of each layer, each found at its own position.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 2 && j == 2) continue;
            const Dot* square = board->SquareDotAt(i, j);
            ASSERT_NE(square, nullptr);
            EXPECT_EQ(square->object().position.x, static_cast<float>(i));
            EXPECT_EQ(square->object().GetComponent<MoveDot>(), nullptr);
            // The level is authored solved: the initial layout pairs each cell's two colours.
            const Dot* initial = board->InitialDotAt(i, j);
            ASSERT_NE(initial, nullptr);
            EXPECT_NE(initial->object().GetComponent<MoveDot>(), nullptr);
            EXPECT_EQ(initial->MyColor, square->MyColor);
        }
}

TEST_F(ScanTest, APositionBelongsToTheCellOfItsTruncatedCoordinates) {
    Object* nudged = nullptr;
    Load({.squares = {"RBY"}, .author = [&](Object& boardObject) {
              nudged = ChildAt(boardObject, {1, 0, -4});
              nudged->position.x = 1.7f;  // rounding would put it on top of the dot of column 2
          }});
    EXPECT_EQ(&board->SquareDotAt(1, 0)->object(), nudged);
    EXPECT_EQ(board->SquareDotAt(2, 0)->object().position.x, 2.0f);
}

TEST_F(ScanTest, EveryDotStartsInvisibleInPlayWhateverItsAuthoredAlpha) {
    Load({.squares = {"RB", "GY"}});
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (const Dot* dot : {board->MovingDotAt(i, j), board->SquareDotAt(i, j)}) {
                // one frame of fading in at 0.5 a second since
                EXPECT_FLOAT_EQ(dot->renderer()->material.color.a, 0.5f * kFrame);
                EXPECT_EQ(dot->renderer()->material.color.r, dot->Color.r);
            }
    EXPECT_EQ(board->StartTime, world->clock().time());
}

TEST_F(ScanTest, TheEditorLeavesTheDotsVisible) {
    Load({.squares = {"RB", "GY"}}, /*playing=*/false);
    EXPECT_EQ(board->MovingDotAt(0, 0)->renderer()->material.color.a, 1.0f);
}

struct CameraCase {
    std::vector<std::string> squares;
    float screenWidth, screenHeight;
    float size;
    Vec3 position;
    Vec3 boardAt{};  // the board object's own position; its dots stay where they are
};

class CameraFitTest : public BoardTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraFitTest, FitsTheCameraToTheBoard) {
    const CameraCase& c = GetParam();
    world.reset();
    Load({.squares = c.squares, .author = [&](Object& boardObject) { boardObject.position = c.boardAt; }});
    world->SetScreenSize(c.screenWidth, c.screenHeight);
    auto& cam = *camera->GetComponent<Camera>();
    cam.orthographicSize = 5;
    camera->position = {7, 7, 7};
    camera->GetComponent<CameraSize>()->UpdateCameraSize(*board);
    EXPECT_NEAR(cam.orthographicSize, c.size, 1e-4);
    EXPECT_NEAR(camera->position.x, c.position.x, 1e-4);
    EXPECT_NEAR(camera->position.y, c.position.y, 1e-4);
    EXPECT_EQ(camera->position.z, c.position.z);
}

INSTANTIATE_TEST_SUITE_P(Boards, CameraFitTest,
                         ::testing::Values(
                             // 3.5 / 1.125 + 1, centred on the board and raised by 5 % of the size
                             CameraCase{{"RBYG", "RBYG", "RBYG", "RBYG"}, 1080, 1920, 4.11111f, {1.5f, 1.70556f, -10}},
                             // two columns are shown as wide as three, centred between the two
                             CameraCase{{"RBY", "RBY"}, 1080, 1920, 2.5f / 1.125f + 1, {1, 0.5f + (2.5f / 1.125f + 1) * 0.05f, -10}},
                             CameraCase{{"RB", "RB"}, 1080, 1920, 2.5f / 1.125f + 1, {0.5f, 0.5f + (2.5f / 1.125f + 1) * 0.05f, -10}},
                             // one column: the camera keeps what it had
                             CameraCase{{"R", "R"}, 1080, 1920, 5, {7, 7, 7}},
                             // a phone taller than 9:16 fits to its own width
                             CameraCase{{"RBYG", "RBYG"}, 1080, 2400, 3.5f / (2160.0f / 2400) + 1, {1.5f, 0.5f + (3.5f / (2160.0f / 2400) + 1) * 0.05f, -10}},
                             // landscape: the board left of the 840-pixel column of texts, 240 pixels a
                             // square (1080 / 4.5 across, 1080 / 4 down), its middle 1.75 squares left of the screen's
                             CameraCase{{"RBYG", "RBYG"}, 1920, 1080, 2.25f, {3.25f, 0.5f, -10}},
                             // 3:4 upright fits to the portrait column the screen's texts keep to
                             CameraCase{{"RBYG", "RBYG"}, 1536, 2048, 4.11111f, {1.5f, 0.5f + 4.11111f * 0.05f, -10}},
                             // a board away from the origin: the camera follows the board's position
                             CameraCase{{"RBYG", "RBYG", "RBYG", "RBYG"}, 1080, 1920, 4.11111f, {4.5f, -0.29444f, -10}, {3, -2, 5}}));

TEST_F(ScanTest, CreationFitsTheMainCameraReadsTheLevelAndTellsTheScreen) {
    store.SetInt("Quorvel.LastPlayedPuzzle", 7);
    Load({.squares = {"RBYG", "RBYG", "RBYG", "RBYG"}, .withScreen = true});
    EXPECT_EQ(MovesText(), "Moves: 0");  // written by the screen's UpdatePuzzleInfo
    EXPECT_NEAR(camera->GetComponent<Camera>()->orthographicSize, 4.11111f, 1e-4);
    EXPECT_EQ(board->CurrentLevel, 7);
}

}  // namespace
}  // namespace qv::test
