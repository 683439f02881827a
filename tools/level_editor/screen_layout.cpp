#include "tools/level_editor/screen_layout.h"

#include <algorithm>
#include <functional>

#include "content/messages.h"
#include "content/scene_reader.h"
#include "content/scene_template.h"
#include "engine/camera.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/board/camera_size.h"
#include "game/board/puzzle_maker.h"
#include "game/effects/image_transparency.h"
#include "game/effects/text_transparency.h"
#include "session/game_content.h"
#include "tools/level_editor/level_error.h"
#include "tools/level_editor/level_session.h"

namespace qv::editor {

namespace {

constexpr float kDotRadius = 0.25f;  // a moving dot is half a cell across
constexpr float kSideMargin = 40;    // pixels kept free at the screen's sides
constexpr float kGap = 24;           // pixels between a free band and what bounds it

constexpr float kWidth = LevelSession::kScreenWidth, kHeight = LevelSession::kScreenHeight;

// Active, drawn, and not waiting hidden behind a fade that aims at 0.
bool ShownInPlay(const Object& o) {
    if (!o.activeInHierarchy() || !(o.GetComponent<UIText>() || o.GetComponent<UIImage>())) return false;
    if (const auto* fade = o.GetComponent<TextTransparency>()) return fade->target > 0;
    if (const auto* fade = o.GetComponent<ImageTransparency>()) return fade->target > 0;
    return true;
}

// Every UI element under `roots`, depth first.
void ForEachElement(const SceneRoots& roots, const std::function<void(const Object&, const RectTransform&)>& fn) {
    std::function<void(const Object&)> visit = [&](const Object& o) {
        if (const auto* rect = o.GetComponent<RectTransform>()) fn(o, *rect);
        for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& root : roots) visit(*root);
}

// The centre of every UI element of the scene on a screen of this size, bottom-left origin, in
// the order of ForEachElement.
std::vector<Vec2> CentresOn(const SceneTemplate& scene, float width, float height) {
    MemoryStore store;
    World world(WorldSettings{.playing = false, .store = &store, .screenWidth = width, .screenHeight = height});
    std::vector<Vec2> centres;
    ForEachElement(scene.Instantiate(world), [&](const Object&, const RectTransform& rect) {
        const auto r = rect.ScreenRect();
        centres.push_back({r[0] + r[2] / 2, r[1] + r[3] / 2});
    });
    return centres;
}

// An element's centre is a share of the screen's size plus a length scaled with the UI. Screens
// wider, or taller, than the reference keep its scale, so they show the share alone; the wider one
// stays upright (a screen wider than tall takes the landscape layout).
std::vector<Vec2> AnchorsOf(const SceneTemplate& scene) {
    constexpr float kWider = kHeight - kWidth;
    const std::vector<Vec2> reference = CentresOn(scene, kWidth, kHeight);
    const std::vector<Vec2> wide = CentresOn(scene, kWidth + kWider, kHeight);
    const std::vector<Vec2> tall = CentresOn(scene, kWidth, 2 * kHeight);
    std::vector<Vec2> anchors;
    for (size_t k = 0; k < reference.size(); ++k)
        anchors.push_back({(wide[k].x - reference[k].x) / kWider, (tall[k].y - reference[k].y) / kHeight});
    return anchors;
}

}  // namespace

ScreenBox BoxOnScreen(const RectTransform& rect) {
    const auto r = rect.ScreenRect();  // origin bottom-left
    const float height = rect.world().screenHeight();
    return {r[0], height - (r[1] + r[3]), r[0] + r[2], height - r[1]};
}

BoardOnScreen::BoardOnScreen(const PuzzleMaker& board)
    : width_(board.Width), height_(board.Height), origin_(board.object().position) {
    // The game's own fit, on a camera of a world of the reference screen's size.
    MemoryStore store;
    World world(WorldSettings{.playing = false, .store = &store, .screenWidth = kWidth, .screenHeight = kHeight});
    Object& cameraObject = world.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<CameraSize>().UpdateCameraSize(board);
    pixelsPerUnit_ = 1 / camera.UnitsPerPixel();
    eye_ = cameraObject.position;
}

Vec2 BoardOnScreen::ToScreen(Vec3 world) const {
    // As Camera::WorldToScreen, turned to the top-left origin.
    return {(world.x - eye_.x) * pixelsPerUnit_ + kWidth / 2,
            kHeight - ((world.y - eye_.y) * pixelsPerUnit_ + kHeight / 2)};
}

Vec2 BoardOnScreen::CellCentre(Cell cell) const {
    return ToScreen(origin_ + Vec3{static_cast<float>(cell.i), static_cast<float>(cell.j), 0});
}

Vec2 BoardOnScreen::SquareCentre(Cell cell) const {
    return ToScreen(origin_ + Vec3{static_cast<float>(cell.i) + 0.5f, static_cast<float>(cell.j) + 0.5f, 0});
}

ScreenBox BoardOnScreen::Box() const {
    const Vec2 lowLeft = ToScreen(origin_ + Vec3{-kDotRadius, -kDotRadius, 0});
    const Vec2 upRight = ToScreen(
        origin_ + Vec3{static_cast<float>(width_ - 1) + kDotRadius, static_cast<float>(height_ - 1) + kDotRadius, 0});
    return {lowLeft.x, upRight.y, upRight.x, lowLeft.y};
}

MainLayout MainLayout::Load(const std::filesystem::path& mainScene) {
    const SceneLoad scene = LoadScene(mainScene, GameComponents());
    if (!scene) throw LevelError(scene.error);
    MainLayout layout;
    const std::vector<Vec2> anchors = AnchorsOf(*scene.scene);
    ForEachElement(scene.scene->roots(), [&](const Object& o, const RectTransform& rect) {
        layout.elements_.push_back({o.name, BoxOnScreen(rect), anchors[layout.elements_.size()], ShownInPlay(o)});
    });
    if (std::none_of(layout.elements_.begin(), layout.elements_.end(), [](const auto& e) { return e.shownInPlay; }))
        throw LevelError(mainScene.generic_string() + ": the main scene shows no texts or images in play");
    return layout;
}

const ScreenElement& MainLayout::Element(const std::string& name) const {
    for (const ScreenElement& e : elements_)
        if (e.name == name) return e;
    std::vector<std::string_view> names;
    for (const ScreenElement& e : elements_) names.push_back(e.name);
    throw LevelError("the main scene shows no element " + Quote(name) + DidYouMean(name, names) + "; it shows " +
                     JoinNames(names));
}

ScreenBox MainLayout::Above(const ScreenBox& board) const {
    float top = 0;
    for (const ScreenElement& e : elements_)
        if (e.shownInPlay && e.box.bottom <= board.top) top = std::max(top, e.box.bottom);
    return {kSideMargin, top + kGap, kWidth - kSideMargin, board.top - kGap};
}

ScreenBox MainLayout::Below(const ScreenBox& board) const {
    float bottom = kHeight;
    for (const ScreenElement& e : elements_)
        if (e.shownInPlay && e.box.top >= board.bottom) bottom = std::min(bottom, e.box.top);
    return {kSideMargin, board.bottom + kGap, kWidth - kSideMargin, bottom - kGap};
}

std::filesystem::path DefaultMainScene() { return std::filesystem::path(QUORVEL_DATA_DIR) / "scenes" / "main.json"; }

}  // namespace qv::editor
