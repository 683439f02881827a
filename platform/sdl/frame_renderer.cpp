/*
 * Clears the target and passes each item to the painter for its type, shapes and images to one and
 * texts to the other. Items are drawn in list order, so later ones cover earlier ones. Both
 * painters are told when the frame ends, after the last item.
 */
#include "platform/sdl/frame_renderer.h"

#include "platform/sdl/screen_copy.h"

namespace qv {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& assetsDir)
    : renderer_(renderer), masks_(renderer), texts_(renderer, assetsDir + "/fonts") {}

void FrameRenderer::Draw(const DrawList& list) {
    // The screen itself is opaque, whatever the camera's alpha.
    const SDL_Color background = ToSdlColor(list.background.WithAlpha(1));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
    // std::visit picks the overload by item type, so a new type in the list needs one here before
    // this compiles.
    struct Painter {
        FrameRenderer& self;
        const DrawList& list;
        void operator()(const ShapeItem& shape) { self.masks_.DrawShape(shape, list.height); }
        void operator()(const TextItem& text) { self.texts_.Draw(text, list.height); }
        void operator()(const ImageItem& image) { self.masks_.DrawImage(image, list.uiScale, list.height); }
    } painter{*this, list};
    for (const auto& item : list.items) std::visit(painter, item);
    masks_.EndFrame();
    texts_.EndFrame();
}

void FrameRenderer::DropTextures() {
    masks_.Clear();
    texts_.Clear();
}

}  // namespace qv
