#include "platform/web/canvas_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/mark_shapes.h"

// The page's side, in js/canvas.js.
extern "C" void qv_canvas_draw(const float* numbers, int count, const char* texts, int textBytes);

namespace qv {
namespace {

// The largest side a picture is made at; larger ones are stretched from it, as natively.
constexpr float kMaxMaskSide = 1024;

class Packer {
public:
    Packer(CanvasFrame& frame, PictureCache& pictures, float uiScale)
        : out_(frame.numbers), texts_(frame.texts), pictures_(pictures), uiScale_(uiScale) {}

    void operator()(const ShapeItem& shape) {
        if (raster::MarkShapeOf(shape.mesh)) return PutMark(shape);
        Put(CanvasRecord::Shape);
        Put(static_cast<float>(shape.mesh));
        Put(shape.center);
        Put(shape.size);
        Put(shape.rotation);
        Put(shape.color);
    }

    void operator()(const TextItem& text) {
        Put(CanvasRecord::Text);
        Put(text.place);
        Put(text.fontPixels);
        Put(static_cast<float>(text.align));
        Put(text.bold ? 1.0f : 0.0f);
        Put(text.color);
        Put(static_cast<float>(texts_.size()));
        Put(static_cast<float>(text.text.size()));
        texts_ += text.text;
    }

    void operator()(const ImageItem& image) {
        Put(CanvasRecord::Image);
        Put(image.place);
        Put(static_cast<float>(PictureOf(image)));
        Put(image.color);
    }

private:
    // A colour mark goes as a picture of its mask, so that the page draws exactly the native shape
    // with no drawing code of its own.
    void PutMark(const ShapeItem& shape) {
        const float k = std::min(1.0f, kMaxMaskSide / std::max(shape.size.x, shape.size.y));
        const int width = std::max(1, static_cast<int>(std::lround(shape.size.x * k)));
        const int height = std::max(1, static_cast<int>(std::lround(shape.size.y * k)));
        UIPlacement place;
        place.size = shape.size;
        place.pivotOffset = {shape.size.x * 0.5f, shape.size.y * 0.5f};
        place.pivot = shape.center;
        place.rotation = shape.rotation;
        Put(CanvasRecord::Image);
        Put(place);
        Put(static_cast<float>(pictures_.FindShape(shape.mesh, width, height)));
        Put(shape.color);
    }

    // The picture's id, made at the size it is shown so that its edges stay sharp (within a cap,
    // so that a bad layout cannot ask for gigabytes); a plain rectangle for none or an unknown one.
    int PictureOf(const ImageItem& image) {
        if (image.sprite.empty()) return PictureCache::kNoPicture;
        const UIPlacement& place = image.place;
        const Vec2 shown{place.size.x * std::abs(place.scale.x), place.size.y * std::abs(place.scale.y)};
        const float k = std::min(1.0f, kMaxMaskSide / std::max(shown.x, shown.y));
        const int width = std::max(1, static_cast<int>(std::lround(shown.x * k)));
        const int height = std::max(1, static_cast<int>(std::lround(shown.y * k)));
        return pictures_.Find(image.sprite, width, height, uiScale_ * std::abs(place.scale.y) * k);
    }

    void Put(float value) { out_.push_back(value); }
    void Put(CanvasRecord kind) { Put(static_cast<float>(kind)); }
    void Put(Vec2 v) {
        Put(v.x);
        Put(v.y);
    }
    void Put(const Color& c) {
        Put(c.r);
        Put(c.g);
        Put(c.b);
        Put(c.a);
    }
    void Put(const UIPlacement& place) {
        Put(place.pivot);
        Put(place.pivotOffset);
        Put(place.size);
        Put(place.scale);
        Put(place.rotation);
    }

    std::vector<float>& out_;
    std::string& texts_;
    PictureCache& pictures_;
    float uiScale_;
};

}  // namespace

CanvasFrame PackFrame(const DrawList& list, const CanvasLayout& layout, PictureCache& pictures) {
    CanvasFrame frame;
    frame.numbers = {static_cast<float>(layout.width), static_cast<float>(layout.height),
                     static_cast<float>(layout.gameX), static_cast<float>(layout.gameWidth),
                     list.background.r,                list.background.g,
                     list.background.b,                static_cast<float>(list.items.size())};
    pictures.BeginFrame();
    Packer packer(frame, pictures, list.uiScale);
    for (const DrawItem& item : list.items) std::visit(packer, item);
    return frame;
}

bool CanvasPresenter::Present(const DrawList& list, const CanvasLayout& layout) {
    CanvasFrame frame = PackFrame(list, layout, pictures_);
    if (drawn_ && frame == last_) return false;
    qv_canvas_draw(frame.numbers.data(), static_cast<int>(frame.numbers.size()), frame.texts.data(),
                   static_cast<int>(frame.texts.size()));
    last_ = std::move(frame);
    drawn_ = true;
    return true;
}

}  // namespace qv
