/*
 * Draws a level by running the real game around it without a window and saving the last frame.
 * RenderLevel checks the level, builds a scene list from the main scene and the level, and steps
 * the session past the fade-in. It can then put the board back to its solved arrangement before
 * the picture is taken. Whether a picture can be made is settled when the editor is built.
 */
#include "tools/level_editor/level_render.h"

#include "content/scene_reader.h"
#include "content/scene_template.h"
#include "game/board/puzzle_maker.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/puzzle_load_manager.h"
#include "session/game_content.h"
#include "session/game_session.h"
#include "tools/level_editor/level_error.h"
#include "tools/level_editor/level_session.h"

#if QUORVEL_LEVEL_EDITOR_RENDERS
#include "platform/sdl/screenshot.h"
#endif

namespace qv::editor {

namespace {

// Seconds of game time in one step; the 150 steps of the fade-in come to 2.5 seconds.
constexpr float kFrame = 1.0f / 60;
// The dots fade in at half an alpha a second: two seconds, and a little more for the texts.
constexpr int kFadeInFrames = 150;

SceneFactory SceneOf(const std::filesystem::path& path) {
    SceneLoad scene = LoadScene(path, GameComponents());
    if (!scene) throw LevelError(scene.error);
    return MakeSceneFactory(std::move(scene.scene));
}

}  // namespace

// The macro must be defined with a number, 0 included, for this expression to compile.
bool CanRender() { return QUORVEL_LEVEL_EDITOR_RENDERS != 0; }

void RenderLevel(const std::filesystem::path& level, const std::filesystem::path& png, const RenderOptions& options) {
    // The session is dropped at once; it is opened for the errors it throws.
    LevelSession::Open(level);  // the editor's own checks first, with their messages
    auto empty = [](World&) { return SceneRoots(); };
    // Order matters: the main scene comes first, and two empty scenes hold the places before the
    // level at index 3.
    std::vector<SceneFactory> scenes{SceneOf(options.mainScene), empty, empty, SceneOf(level)};
    // Declared before the game, so it is destroyed after it.
    MemoryStore store;
    store.SetInt(GameStatusStorage::LastPlayedPuzzleKey, PuzzleLoadManager::MinLevelId);
    GameSession game(std::move(scenes), store, options.width, options.height);
    for (int k = 0; k < kFadeInFrames; ++k) game.StepFrame(kFrame);
    if (options.solved) {
        const auto boards = game.world().FindAllActive<PuzzleMaker>();
        if (boards.empty()) throw LevelError(level.generic_string() + ": the level did not start");
        // One more frame runs after the reset, so the picture shows the board once the game has
        // stepped with it.
        boards.front()->ResetPuzzle(false);
        game.StepFrame(kFrame);
    }
#if QUORVEL_LEVEL_EDITOR_RENDERS
    std::string error;
    if (!SaveScreenshot(game.world(), png.string(), error)) throw LevelError(png.generic_string() + ": " + error);
#else
    // Thrown after the run, so a refused level or main scene is reported ahead of the missing
    // renderer.
    throw LevelError(png.generic_string() + ": this build of the editor has no renderer to draw with");
#endif
}

}  // namespace qv::editor
