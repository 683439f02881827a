#include "game/screen/tutorial_fit.h"

#include <algorithm>
#include <optional>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/object_tree.h"
#include "engine/world.h"
#include "game/board/camera_size.h"
#include "game/board/puzzle_maker.h"
#include "game/screen/landscape_place.h"

namespace qv {
namespace {

constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
constexpr float kSamePlace = 2;  // reference pixels: a circle this near a button's middle is around it
constexpr float kGlyphDrop = 0.085f;  // the circle glyph sits this share of its font size low in its line

struct Box {
    float x0, y0, x1, y1;
    Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// The rectangle as the UI layer lays it out, on the upright reference screen (a scale of 1).
Box LayOut(const UprightPlace& p, const Box& parent) {
    const float pw = parent.x1 - parent.x0, ph = parent.y1 - parent.y0;
    const float ax0 = parent.x0 + p.anchorMin.x * pw, ax1 = parent.x0 + p.anchorMax.x * pw;
    const float ay0 = parent.y0 + p.anchorMin.y * ph, ay1 = parent.y0 + p.anchorMax.y * ph;
    const float width = (ax1 - ax0) + p.sizeDelta.x, height = (ay1 - ay0) + p.sizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * p.pivot.x + p.anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * p.pivot.y + p.anchoredPosition.y;
    const float x0 = px - width * p.pivot.x, y0 = py - height * p.pivot.y;
    return {x0, y0, x0 + width, y0 + height};
}

// Where an element of the main scene stands upright, however the screen is turned now.
Box UprightBox(const Object& object) {
    const Object* parent = object.parent();
    const Box outer = parent && parent->GetComponent<RectTransform>() ? UprightBox(*parent)
                                                                        : Box{0, 0, kReferenceWidth, kReferenceHeight};
    const RectFields f = UprightFields(*object.GetComponent<RectTransform>());
    return LayOut({f.anchorMin, f.anchorMax, f.pivot, f.anchoredPosition, f.sizeDelta, 0}, outer);
}

// The main scene's text or image whose middle the circle is around, upright; none for a circle
// on the board.
const Object* MarkedElement(const World& world, Vec2 circle) {
    const Object* canvas = world.FindByPath("Canvas");
    if (!canvas) return nullptr;
    const Object* found = nullptr;
    auto look = [&](const Object& o) {
        if (found || !o.GetComponent<RectTransform>() || (!o.GetComponent<UIText>() && !o.GetComponent<UIImage>())) return;
        const Vec2 c = UprightBox(o).centre();
        const float dx = c.x - circle.x, dy = c.y - circle.y;
        if (dx * dx + dy * dy <= kSamePlace * kSamePlace) found = &o;
    };
    VisitTree<const Object>(*canvas, look);
    return found;
}

}  // namespace

UprightPlace PlaceOf(const RectTransform& rect, const UIText& text) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta, text.fontSize};
}

void Restore(RectTransform& rect, UIText& text, const UprightPlace& place) {
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.anchoredPosition;
    rect.sizeDelta = place.sizeDelta;
    text.fontSize = place.fontSize;
}

void FitOnItsSide(World& world, const PuzzleMaker& board, RectTransform& rect, UIText& text, const UprightPlace& upright,
                  bool circle) {
    const Camera* camera = world.mainCamera();
    if (!camera || camera->orthographicSize <= 0) return;
    const float width = world.screenWidth(), height = world.screenHeight();
    const float scale = UIScaleFactor(width, height);
    const Vec2 at = LayOut(upright, {0, 0, kReferenceWidth, kReferenceHeight}).centre();
    // Screen pixels, bottom-left origin: the element's new middle, and how much larger than upright
    // what it marks is drawn: a button as the UI, the board as the camera shows it.
    Vec2 to;
    float grow = scale;
    // A circle's rectangle stands higher than the glyph's ring by the drop.
    const float drop = circle ? kGlyphDrop * upright.fontSize : 0.0f;
    if (const Object* button = circle ? MarkedElement(world, {at.x, at.y - drop}) : nullptr) {
        const auto r = button->GetComponent<RectTransform>()->ScreenRect();
        to = {r[0] + r[2] / 2, r[1] + r[3] / 2 + drop * scale};
    } else {
        const CameraFit fit = FitUpright(board, kReferenceWidth, kReferenceHeight);
        const float uprightPerPixel = 2 * fit.orthographicSize / kReferenceHeight;
        const Vec3 spot{fit.position.x + (at.x - kReferenceWidth / 2) * uprightPerPixel,
                        fit.position.y + (at.y - kReferenceHeight / 2) * uprightPerPixel, 0};
        to = camera->WorldToScreen(spot);
        grow = (height / (2 * camera->orthographicSize)) * uprightPerPixel;
    }
    UprightPlace side = upright;
    side.anchorMin = side.anchorMax = side.pivot = {0.5f, 0.5f};
    if (circle) {
        side.sizeDelta = {upright.sizeDelta.x * grow / scale, upright.sizeDelta.y * grow / scale};
        side.fontSize = upright.fontSize * grow / scale;
    } else {
        // A text stays whole on the screen, left of the buttons' column.
        const float boardWidth = width - CameraSize::kLandscapeColumn * scale;
        const float halfW = upright.sizeDelta.x * scale / 2, halfH = upright.sizeDelta.y * scale / 2;
        to.x = std::clamp(to.x, halfW, std::max(halfW, boardWidth - halfW));
        to.y = std::clamp(to.y, halfH, std::max(halfH, height - halfH));
    }
    // The tutorial's own rectangle covers the screen: its middle is the screen's.
    side.anchoredPosition = {(to.x - width / 2) / scale, (to.y - height / 2) / scale};
    Restore(rect, text, side);
}

void Unstack(World& world, const std::vector<RectTransform*>& texts) {
    const float scale = UIScaleFactor(world.screenWidth(), world.screenHeight());
    const float middle = world.screenHeight() / 2;
    std::vector<Box> boxes;
    for (const RectTransform* text : texts) {
        const auto r = text->ScreenRect();
        boxes.push_back({r[0], r[1], r[0] + r[2], r[1] + r[3]});
    }
    auto clear = [&boxes](std::size_t k) {
        const Box& a = boxes[k];
        for (std::size_t j = 0; j < k; ++j) {
            const Box& b = boxes[j];
            if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) return false;
        }
        return true;
    };
    for (std::size_t k = 1; k < boxes.size(); ++k) {
        Box& moving = boxes[k];
        const float step = (moving.centre().y < middle ? 1.0f : -1.0f) * (moving.y1 - moving.y0);
        for (std::size_t tries = 0; tries < boxes.size() && !clear(k); ++tries) {
            moving.y0 += step;
            moving.y1 += step;
            texts[k]->anchoredPosition.y += step / scale;
        }
    }
}

}  // namespace qv
