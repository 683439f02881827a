/*
 * Makes one registry of component types and passes it both to the build list's loader and to the
 * maker of scenes from level text. A successful load returns the scene factories and also installs
 * the level list's chapter and par sources as a side effect. A refused build list returns before
 * those sources are touched, but the scene maker is set by then.
 */
#include "session/game_content.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "content/build_list.h"
#include "content/component_registry.h"
#include "content/engine_components.h"
#include "content/scene_reader.h"
#include "content/scene_template.h"
#include "engine/file_path.h"
#include "game/board/board_components.h"
#include "game/dots/dots_components.h"
#include "game/effects/effects_components.h"
#include "game/progress/level_scene_maker.h"
#include "game/progress/progress_components.h"
#include "game/screen/screen_components.h"
#include "session/level_par_files.h"

namespace qv {

const ComponentRegistry& GameComponents() {
    // The registry is filled on the first call and lives until the program ends, so the scene
    // maker below may hold a reference to it.
    static const std::unique_ptr<ComponentRegistry> registry = [] {
        auto made = std::make_unique<ComponentRegistry>();
        RegisterEngineComponents(*made);
        RegisterDotsComponents(*made);
        RegisterBoardComponents(*made);
        RegisterEffectsComponents(*made);
        RegisterProgressComponents(*made);
        RegisterScreenComponents(*made);
        return made;
    }();
    return *registry;
}

std::optional<std::vector<SceneFactory>> LoadGameContent(const std::string& contentDir, std::string& error) {
    const ComponentRegistry& registry = GameComponents();
    BuildListLoad load = LoadBuildList(JoinPath(contentDir, "build_list.json"), registry);
    // The day's puzzle is a level text made in play, read with the registry the levels are.
    SetLevelSceneMaker([&registry](const std::string& text, const std::string& name, std::string& sceneError) {
        SceneLoad scene = ReadScene(text, name, registry);
        // An empty factory tells the caller that the text was refused; sceneError says why.
        if (!scene) {
            sceneError = scene.error;
            return SceneFactory();
        }
        return MakeSceneFactory(std::move(scene.scene));
    });
    if (!load.ok()) {
        error = load.error;
        return std::nullopt;
    }
    // The level list shows every level's par and chapter before the level is played.
    LevelFileSources sources = LevelSourcesFromFiles(std::move(load.files));
    LevelChapters::SetSource(std::move(sources.chapters));
    LevelPars::SetSource(std::move(sources.pars));
    // Returning the member without the move would copy every factory.
    return std::move(load.scenes);
}

}  // namespace qv
