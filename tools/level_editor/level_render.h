// A level drawn to PNG as the player first sees it: the whole game (its main scene around the
// level) run headless until the level has faded in, then drawn by the native renderer.
#pragma once

#include <filesystem>

namespace qv::editor {

struct RenderOptions {
    int width = 1080, height = 1920;  // screen pixels
    bool solved = false;              // show the authored (solved) arrangement, not the start
    std::filesystem::path mainScene;  // the main scene to show the level in
};

// Throws LevelError when the level or the main scene is refused, or the picture cannot be made.
void RenderLevel(const std::filesystem::path& level, const std::filesystem::path& png, const RenderOptions& options);

// Whether this build can draw (it was built with the native renderer).
bool CanRender();

}  // namespace qv::editor
