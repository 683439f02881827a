/*
 * Draws frames into an SDL surface in memory through a software renderer. Draw checks the session
 * and the list's size, has Resize set up the surface, the renderer and the FrameRenderer for that
 * size, and then draws; Pixels copies the result out. SaveScreenshot runs the whole path once,
 * from the world's draw list to a PNG file.
 */
#include "platform/sdl/screenshot.h"

#include "engine/world.h"
#include "platform/sdl/assets.h"

namespace qv {

namespace {

// Larger than any screen; beyond it a frame would take gigabytes.
constexpr int kMaxSide = 16384;

}  // namespace

OffscreenRenderer::OffscreenRenderer(const std::string& assetsDir) : assetsDir_(FindAssetsDir(assetsDir)) {}

// Each object goes before the one it was built on: frame, renderer, surface. The session is a
// member, so it ends after this body, while SDL is no longer needed.
OffscreenRenderer::~OffscreenRenderer() {
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::Resize(int width, int height, std::string& error) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared first so that one test below catches both a failed surface and a failed renderer,
    // without seeing the destroyed one.
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = std::string("cannot make a picture of ") + std::to_string(width) + " x " + std::to_string(height) +
                " pixels: " + SDL_GetError();
        return false;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_, assetsDir_);
    if (!frame_->ok()) {
        error = frame_->error();
        frame_.reset();
        return false;
    }
    return true;
}

bool OffscreenRenderer::Draw(const DrawList& list, std::string& error) {
    if (!session_.ok()) {
        error = session_.error();
        return false;
    }
    if (list.width < 1 || list.height < 1 || list.width > kMaxSide || list.height > kMaxSide) {
        error = "cannot draw a screen of " + std::to_string(list.width) + " x " + std::to_string(list.height) +
                " pixels";
        return false;
    }
    if (!Resize(list.width, list.height, error)) return false;
    frame_->Draw(list);
    // SDL may hold back drawing commands in a batch; flushing carries them out on the surface.
    SDL_RenderFlush(renderer_);
    return true;
}

RgbaImage OffscreenRenderer::Pixels() const {
    RgbaImage image;
    // Without a renderer the image stays 0 x 0, which WritePng refuses.
    if (!renderer_) return image;
    image.width = surface_->w;
    image.height = surface_->h;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    // RGBA32 means the byte order red, green, blue, alpha on every machine, as RgbaImage has it,
    // so SDL converts from the surface's ARGB8888.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
    return image;
}

bool SaveScreenshot(World& world, const std::string& pngPath, std::string& error) {
    OffscreenRenderer renderer;
    if (!renderer.Draw(BuildDrawList(world), error)) return false;
    return WritePng(pngPath, renderer.Pixels(), error);
}

}  // namespace qv
