#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/object_tree.h"
#include "engine/trig.h"
#include "engine/world.h"

namespace qv {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr int kFirstScene = 0;  // build index of the scene the game starts with

Vec2 Rotate(Vec2 v, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    const auto [s, c] = SineCosine(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Scale and rotation as the screen sees them: an object's own, times its parents'.
Vec2 WorldScale(const Object& object) {
    Vec2 scale{1, 1};
    for (const Object* o = &object; o; o = o->parent()) {
        scale.x *= o->localScale.x;
        scale.y *= o->localScale.y;
    }
    return scale;
}

float WorldRotation(const Object& object) {
    float degrees = 0;
    for (const Object* o = &object; o; o = o->parent()) degrees += o->rotation;
    return degrees;
}

bool Invisible(const Color& color) { return !(color.a > 0); }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Also what lies nowhere: a position or size that is not a number draws nothing.
bool OffScreen(const ShapeItem& shape, float width, float height) {
    if (!Finite(shape.center) || !Finite(shape.size)) return true;
    // Half the diagonal; a size too large to square becomes an infinite reach, on screen as before.
    const float reach = 0.5f * std::sqrt(shape.size.x * shape.size.x + shape.size.y * shape.size.y);
    return shape.center.x + reach < 0 || shape.center.x - reach > width || shape.center.y + reach < 0 ||
           shape.center.y - reach > height;
}

// An opaque upright quad over the whole screen hides all that is drawn before it.
bool CoversScreen(const ShapeItem& shape, float width, float height) {
    if (shape.mesh != Mesh::Quad || shape.color.a < 1 || std::fmod(shape.rotation, 360.0f) != 0) return false;
    return shape.center.x - shape.size.x * 0.5f <= 0 && shape.center.x + shape.size.x * 0.5f >= width &&
           shape.center.y - shape.size.y * 0.5f <= 0 && shape.center.y + shape.size.y * 0.5f >= height;
}

// Orders shapes back to front and, at one depth, in hierarchy order: the depth's bits above the
// shape's index, so that a plain sort of numbers (one the game already has) keeps ties in order.
std::uint64_t BackToFrontKey(float depth, std::size_t index) {
    // Adding zero makes -0 into +0, the same depth. The flips make the bits grow as the depth
    // shrinks.
    const float same = depth + 0.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &same, sizeof bits);  // the browser's library has no std::bit_cast
    const std::uint32_t nearer = (bits & 0x80000000u) ? bits : ~bits & 0x7fffffffu;
    return (std::uint64_t{nearer} << 32) | index;
}

constexpr std::uint64_t kIndexBits = 0xffffffffu;

void AddShapes(const World& world, const Camera& camera, DrawList& list) {
    const float unitsPerPixel = camera.UnitsPerPixel();
    if (!(unitsPerPixel > 0)) return;
    const float eyeZ = camera.object().position.z;
    std::vector<ShapeItem> shapes;
    auto collect = [&](const Object& object) {
        if (!object.activeInHierarchy()) return;
        const auto* renderer = object.GetComponent<MeshRenderer>();
        // Only what lies in front of the camera is seen.
        if (!renderer || Invisible(renderer->material.color) || !(object.position.z > eyeZ)) return;
        const Vec2 scale = WorldScale(object);
        ShapeItem shape{renderer->mesh,
                        camera.WorldToScreen(object.position),
                        {std::abs(scale.x) / unitsPerPixel, std::abs(scale.y) / unitsPerPixel},
                        WorldRotation(object),
                        renderer->material.color,
                        object.position.z};
        if (shape.size.x > 0 && shape.size.y > 0 && !OffScreen(shape, world.screenWidth(), world.screenHeight()))
            shapes.push_back(shape);
    };
    VisitTrees<const Object>(world.roots(), collect);
    // Back to front; shapes at one depth keep their hierarchy order.
    std::vector<std::uint64_t> order(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) order[i] = BackToFrontKey(shapes[i].depth, i);
    std::sort(order.begin(), order.end());
    // The screen's backdrop becomes the background: the frame is filled once instead of twice.
    size_t first = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const ShapeItem& shape = shapes[order[i] & kIndexBits];
        if (CoversScreen(shape, world.screenWidth(), world.screenHeight())) {
            list.background = shape.color;
            first = i + 1;
        }
    }
    for (size_t i = first; i < order.size(); ++i) list.items.emplace_back(shapes[order[i] & kIndexBits]);
}

void AddUIElement(const Object& object, const World& world, DrawList& list) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect || rect->scale.x == 0 || rect->scale.y == 0) return;
    const UIPlacement place = PlaceUIElement(*rect);
    if (!Finite(place.pivot) || !Finite(place.size) || !Finite(place.scale) || !std::isfinite(place.rotation)) return;
    const float uiScale = UIScaleFactor(world.screenWidth(), world.screenHeight());
    for (const auto& component : object.components()) {
        if (const auto* image = ComponentAs<UIImage>(component.get())) {
            if (!Invisible(image->color) && place.size.x > 0 && place.size.y > 0)
                list.items.emplace_back(ImageItem{place, image->sprite, image->color});
        } else if (const auto* text = ComponentAs<UIText>(component.get())) {
            const float pixels = text->fontSize * uiScale;
            if (!Invisible(text->color) && !text->text.empty() && pixels > 0)
                list.items.emplace_back(TextItem{place, text->text, pixels, text->align, text->bold, text->color});
        }
    }
}

}  // namespace

Vec2 UIPlacement::ToScreen(Vec2 local) const {
    const Vec2 scaled{(local.x - pivotOffset.x) * scale.x, (local.y - pivotOffset.y) * scale.y};
    const Vec2 turned = Rotate(scaled, rotation);
    return {pivot.x + turned.x, pivot.y + turned.y};
}

std::array<Vec2, 4> UIPlacement::Corners() const {
    return {ToScreen({0, 0}), ToScreen({0, size.y}), ToScreen({size.x, size.y}), ToScreen({size.x, 0})};
}

UIPlacement PlaceUIElement(const RectTransform& rect) {
    const auto r = rect.ScreenRect();
    UIPlacement place;
    place.size = {r[2], r[3]};
    place.pivotOffset = {r[2] * rect.pivot.x, r[3] * rect.pivot.y};
    place.pivot = {r[0] + place.pivotOffset.x, r[1] + place.pivotOffset.y};
    place.scale = rect.scale;
    place.rotation = rect.object().rotation;
    return place;
}

DrawList BuildDrawList(const World& world) {
    DrawList list;
    list.width = static_cast<int>(std::lround(world.screenWidth()));
    list.height = static_cast<int>(std::lround(world.screenHeight()));
    list.uiScale = UIScaleFactor(world.screenWidth(), world.screenHeight());
    if (const Camera* camera = world.mainCamera()) {
        list.background = camera->backgroundColor;
        AddShapes(world, *camera, list);
    }
    // The first scene's UI (the game's screen: its buttons, its menu) stands over the UI of the
    // scenes loaded beside it, so that an open panel covers all of the level beneath it.
    for (const bool firstScene : {false, true}) {
        auto add = [&](const Object& object) {
            if (object.activeInHierarchy() && (object.sceneIndex() == kFirstScene) == firstScene)
                AddUIElement(object, world, list);
        };
        VisitTrees<const Object>(world.roots(), add);
    }
    return list;
}

}  // namespace qv
