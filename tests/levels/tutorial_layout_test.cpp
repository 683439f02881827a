// Tutorial elements where the player will see them: texts stacked in the free space around the
// board in the order they were added, and circles on the places they mark as the game's own camera
// shows the board, on the reference screen and on a taller phone.
#include "content/scene_reader.h"
#include "content/scene_template.h"
#include "engine/camera.h"
#include "engine/ui.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/puzzle_load_manager.h"
#include "session/game_content.h"
#include "session/game_session.h"
#include "tests/levels/level_test_support.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/screen_layout.h"
#include "tools/level_editor/tutorial_edits.h"

namespace qv::test {
namespace {

using editor::ScreenBox;
using TutorialLayout = ScratchFolder;

// Loads a scene file with the game's own component types and moves it into a factory, which the
// session can then call to build the scene. A load that fails is reported with the loader's error,
// and the test goes on from there, as EXPECT does not stop it.
SceneFactory Scene(const std::filesystem::path& path) {
    SceneLoad load = LoadScene(path, GameComponents());
    EXPECT_TRUE(load) << load.error;
    return MakeSceneFactory(std::move(load.scene));
}

// Where the circle glyph's centre lands in the running game: the middle of its element, raised as
// the glyph sits low in its line.
Vec2 CircleCentre(World& world, const std::string& path) {
    // ScreenRect gives left, bottom, width and height with y growing upwards, while the result
    // counts y from the top. On a screen 1920 high, an element with its bottom at 900 and a height
    // of 100 has its middle at 950 from the bottom, so at 970 from the top; the drop is then
    // added, as a glyph low in its line lies further down.
    Object* circle = world.FindByPath(path);
    EXPECT_TRUE(circle) << path;
    const auto r = circle->GetComponent<RectTransform>()->ScreenRect();
    // The font size is in canvas units and the rectangle in pixels, so the drop needs the screen's
    // scale: at scale 1 a font size of 200 gives 17 pixels.
    const float drop =
        0.085f * circle->GetComponent<UIText>()->fontSize * UIScaleFactor(world.screenWidth(), world.screenHeight());
    return {r[0] + r[2] / 2, world.screenHeight() - (r[1] + r[3] / 2) + drop};
}

// Takes a point on the board's plane, z = 0, through the game's main camera and flips y, so the
// result can be compared directly with CircleCentre.
Vec2 OnScreen(World& world, float x, float y) {
    const Vec2 p = world.mainCamera()->WorldToScreen({x, y, 0});
    return {p.x, world.screenHeight() - p.y};
}

TEST_F(TutorialLayout, TextsStackInTheSpaceAroundTheBoardInTheOrderAdded) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "3", "--colors", "2", "--out", level});
    Ok({"tutorial", level, "add-text", "First"});
    Ok({"tutorial", level, "add-text", "Second"});
    Ok({"tutorial", level, "add-text", "Third", "--below"});
    const auto session = editor::LevelSession::Open(level);
    const auto entries = editor::ListTutorial(*session);
    ASSERT_EQ(entries.size(), 3u);
    // The editor's own estimate of where the board falls on the screen; the free strips above and
    // below it are measured from this same box.
    const ScreenBox board = editor::BoardOnScreen(session->board()).Box();
    const auto layout = editor::MainLayout::Load(kDataDir / "scenes/main.json");
    const ScreenBox above = layout.Above(board), below = layout.Below(board);
    EXPECT_EQ(entries[0].text, "First");
    // In these boxes y grows downwards, so a bottom smaller than the next top means the first text
    // ends before the second begins.
    EXPECT_LT(entries[0].box.bottom, entries[1].box.top) << "the first stays on top";
    // The first two texts alone went above the board; the third was added with --below and is
    // checked against the lower strip.
    for (int k = 0; k < 2; ++k) {
        EXPECT_GE(entries[static_cast<std::size_t>(k)].box.top, above.top);
        EXPECT_LE(entries[static_cast<std::size_t>(k)].box.bottom, above.bottom);
    }
    // The space over the first text equals the space under the second, within a pixel. In a strip
    // from 100 to 500, a stack from 200 to 400 leaves 100 on both sides.
    EXPECT_NEAR(entries[0].box.top - above.top, above.bottom - entries[1].box.bottom, 1) << "centred as a group";
    EXPECT_GE(entries[2].box.top, below.top);
    EXPECT_LE(entries[2].box.bottom, below.bottom);
    EXPECT_GT(below.top, board.bottom);
    EXPECT_LT(above.bottom, board.top);
}

TEST_F(TutorialLayout, CirclesSitOnTheirPlacesAsTheGamesCameraShowsThem) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "3", "--colors", "3", "--out", level});
    // A square is named by its corner, so 2,1 is expected at its middle, 2.5, 1.5. The cell 0,0
    // added next is expected at exactly 0, 0, with no half added.
    Ok({"tutorial", level, "add-circle", "--square", "2,1"});
    Ok({"tutorial", level, "add-circle", "--cell", "0,0"});
    struct Screen {
        int width, height;
        float tolerance;  // pixels
    };
    // The circle must be within a pixel of its place on the reference screen; on the taller one up
    // to 40 pixels are accepted.
    for (const Screen screen : {Screen{1080, 1920, 1}, Screen{1080, 2340, 40}}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        // Fills the two scene places between the main scene and the level, so that the level
        // stands at index 3.
        auto empty = [](World&) { return SceneRoots(); };
        MemoryStore store;
        // Set before the session is built, so that the game opens the level under test by itself.
        store.SetInt(GameStatusStorage::LastPlayedPuzzleKey, PuzzleLoadManager::MinLevelId);
        GameSession game({Scene(kDataDir / "scenes/main.json"), empty, empty, Scene(level)}, store, screen.width,
                          screen.height);
        // A few frames run first, so that positions are read from a game that is under way.
        for (int k = 0; k < 3; ++k) game.StepFrame(1.0f / 60);
        World& world = game.world();
        const Vec2 square = CircleCentre(world, "Level/Tutorial/Circle 1"),
                   expectedSquare = OnScreen(world, 2.5f, 1.5f);
        const Vec2 cell = CircleCentre(world, "Level/Tutorial/Circle 2"), expectedCell = OnScreen(world, 0, 0);
        EXPECT_NEAR(square.x, expectedSquare.x, screen.tolerance);
        EXPECT_NEAR(square.y, expectedSquare.y, screen.tolerance);
        EXPECT_NEAR(cell.x, expectedCell.x, screen.tolerance);
        EXPECT_NEAR(cell.y, expectedCell.y, screen.tolerance);
    }
}

// A circle around one of the screen's buttons is anchored where the button is, so it stays around
// it on a tall phone, turned sideways, as on the reference screen.
TEST_F(TutorialLayout, CirclesAroundScreenElementsStayOnThemOnEveryScreen) {
    const std::string level = Path("level.json");
    Ok({"new", "4", "3", "--colors", "3", "--out", level});
    Ok({"tutorial", level, "add-circle", "--element", "MenuButton"});
    Ok({"tutorial", level, "add-circle", "--element", "UndoButtonText"});
    // Two phones taller than the reference, one of them lying on its side, and a square screen.
    // All keep the tolerance of one pixel, unlike the circles on the board, since circle and
    // button should move together.
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1170, 2532}, Vec2{1290, 2796}, Vec2{2532, 1170}, Vec2{720, 720}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        auto empty = [](World&) { return SceneRoots(); };
        MemoryStore store;
        store.SetInt(GameStatusStorage::LastPlayedPuzzleKey, PuzzleLoadManager::MinLevelId);
        GameSession game({Scene(kDataDir / "scenes/main.json"), empty, empty, Scene(level)}, store,
                          static_cast<int>(screen.x), static_cast<int>(screen.y));
        for (int k = 0; k < 3; ++k) game.StepFrame(1.0f / 60);
        World& world = game.world();
        for (const auto& [circle, button] : {std::pair{"Level/Tutorial/Circle 1", "Canvas/MenuButton"},
                                             std::pair{"Level/Tutorial/Circle 2", "Canvas/UndoButton/UndoButtonText"}}) {
            // The button's own middle is taken with no drop, because CircleCentre has already
            // added it for the glyph: what is compared is the visible ring with the button it
            // surrounds.
            const auto r = world.FindByPath(button)->GetComponent<RectTransform>()->ScreenRect();
            const Vec2 centre = CircleCentre(world, circle);
            EXPECT_NEAR(centre.x, r[0] + r[2] / 2, 1) << button;
            EXPECT_NEAR(centre.y, screen.y - (r[1] + r[3] / 2), 1) << button;
        }
    }
}

}  // namespace
}  // namespace qv::test
