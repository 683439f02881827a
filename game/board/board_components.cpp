#include "game/board/board_components.h"

#include "content/component_registry.h"
#include "game/board/camera_size.h"
#include "game/board/level_rules.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"  // the board refers to dots, which the registry must see whole
#include "game/level_file/level_form.h"

namespace qv {

void RegisterBoardComponents(ComponentRegistry& registry) {
    registry.Register<PuzzleMaker>("PuzzleMaker");
    registry.Register<CameraSize>("CameraSize");
    registry.AddSceneValidator([](const SceneCandidate& scene) { return ValidateLevel(scene.roots); });
    registry.AddSceneForm(LevelSceneForm(registry));
}

}  // namespace qv
