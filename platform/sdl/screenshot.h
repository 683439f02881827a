// Frames drawn without a window, by SDL's software renderer into memory: screenshots, the headless
// runner's pictures and the renderer's benchmarks. Needs no display.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_session.h"

namespace qv {

class World;

class OffscreenRenderer {
public:
    // `assetsDir` as FindAssetsDir() takes it (empty: the usual places).
    explicit OffscreenRenderer(const std::string& assetsDir = {});
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the list at its own size. False, with the reason, when it cannot be drawn.
    bool Draw(const DrawList& list, std::string& error);
    // The pixels of the last frame drawn.
    RgbaImage Pixels() const;

private:
    bool Resize(int width, int height, std::string& error);

    SdlSession session_{0};
    std::string assetsDir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
};

// Draws the world's current frame at its screen size and writes it to `pngPath`.
bool SaveScreenshot(World& world, const std::string& pngPath, std::string& error);

}  // namespace qv
