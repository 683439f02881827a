/*
 * Builds and runs a scrolling page of levels. Open keeps the screen to hide and loads the page's
 * scene; OnCreate takes that screen over, builds rows and headings from the stored standings and
 * shows the page. Each frame the content's extent is refreshed before scrolling moves, then the
 * rows are placed at the new offset. Taps and the keyboard both end in Choose, which closes the
 * page and loads the level, or says how to reach a locked one. Row objects run parallel to the
 * standings, and scrolling works in reference pixels, so pointer positions are divided by the
 * scale.
 */
#include "game/screen/level_list_page.h"

#include <algorithm>
#include <string>

#include "engine/world.h"
#include "game/progress/game_status_storage.h"
#include "game/screen/level_list_daily.h"
#include "game/screen/level_list_row.h"
#include "game/screen/skin_color.h"
#include "game/screen/ui_elements.h"
#include "game/screen/ui_manager.h"

namespace qv {
namespace {

Ref<Object> screenToHide;  // handed from Open to the page that its load makes

constexpr float kMessageTime = 2.5f;  // seconds a message shows, its fade included
constexpr float kMessageFade = 0.5f;

RectTransform* RectOf(const Object* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

RectTransform* RectOf(const Ref<Object>& object) { return RectOf(object.get()); }

bool Inside(const RectTransform* rect, Vec2 point) { return rect && ScreenRectHolds(*rect, point); }

int SolvedCount(const std::vector<LevelStanding>& levels) {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const auto& l) { return l.solved; }));
}

std::string SummaryWords(const std::vector<LevelStanding>& levels) {
    return std::to_string(SolvedCount(levels)) + " of " + std::to_string(levels.size()) + " solved";
}

}  // namespace

Ref<LevelListPage> LevelListPage::Instance;

// The guard sees only a page already created: two calls before the load arrives both load one, and
// OnCreate then drops the second.
void LevelListPage::Open(World& world, Object* screen) {
    if (IsOpen()) return;
    screenToHide = screen;
    world.LoadSceneRootAdditive(LevelListSceneId, "LevelList");
}

// A page that is closing counts as gone, so a new one may open before Instance is replaced.
bool LevelListPage::IsOpen() { return Instance && !Instance->closing; }

void LevelListPage::OnCreate() {
    if (!world().isPlaying()) return;
    if (IsOpen()) {  // a second load while one shows: the one showing stays
        closing = true;
        world().Destroy(object());
        return;
    }
    Instance = this;
    hiddenScreen = screenToHide;
    // Emptied once taken, so that a later page cannot hide a screen left over from this one.
    screenToHide = nullptr;
    SetObjectActive(hiddenScreen, false);
    BuildRows();
    Recolor();
    // Opened at the level on screen, in the middle of the view where the list allows.
    UpdateExtent();
    // With the default sizes, row 10 under one heading has its top at 1870 and its middle at 1945;
    // a view 1200 high then scrolls to 1345.
    for (std::size_t k = 0; k < levels.size(); ++k)
        if (levels[k].current) scrolling.ScrollTo(RowTop(k) + RowHeight / 2 - ViewHeight() / 2);
    PlaceRows();
    ShowPage(*this, *this);
}

void LevelListPage::BuildRows() {
    const int current = GameStatusStorage::getInt(GameStatusStorage::LastPlayedPuzzleKey);
    // Build indices start at 0, so the last level's index is one less than the scene count.
    levels = ReadLevelStandings(world().sceneCount() - 1, current, OpeningChapter);
    if (Summary) Summary->text = SummaryWords(levels);
    if (HeadingTemplate) HeadingTemplate->SetActive(false);
    ShowDailyStanding(object());
    if (!RowTemplate) return;
    RowTemplate->SetActive(false);
    for (const LevelStanding& level : levels) {
        if (!level.chapter.empty() && HeadingTemplate) {
            Object& heading = world().Instantiate(*HeadingTemplate, Rows.get());
            heading.name = "Chapter" + std::to_string(level.number);
            ShowChapterHeading(heading, level.chapter);
            // Recorded before its row is added, so the row count is the index of the row the
            // heading stands above.
            headings.push_back({rowObjects.size(), Ref<Object>(&heading)});
        }
        Object& row = world().Instantiate(*RowTemplate, Rows.get());
        row.name = "Level" + std::to_string(level.number);
        rowObjects.emplace_back(&row);
    }
}

// Each element takes the colour its scene names; a row's state then colours its card and texts.
void LevelListPage::Recolor() {
    // The scene's colours go first, as this pass covers the whole page and would otherwise paint
    // over the rows' states. A hidden highlight is at -1 and matches no row.
    PaintBySkinRoles(object());
    for (std::size_t k = 0; k < rowObjects.size(); ++k)
        if (Object* row = rowObjects[k].get()) ShowLevelRow(*row, levels[k], static_cast<int>(k) == focus.at());
}

void LevelListPage::OnFrame() {
    if (closing) return;
    UpdateExtent();  // the screen may have changed size
    scrolling.Coast(world().clock().deltaTime());
    PlaceRows();
    FadeMessage(world().clock().deltaTime());
}

// Alpha is capped at 1 until the last half second: a message of 2.5 seconds stands full for 2, and
// with 0.25 left it is at one half. As this runs each frame, setting messageLeft is enough to show
// a message.
void LevelListPage::FadeMessage(float frameTime) {
    messageLeft = std::max(0.0f, messageLeft - frameTime);
    const float alpha = std::min(1.0f, messageLeft / kMessageFade);
    SetAlpha(Message, alpha);
    SetAlpha(MessageBackdrop, alpha);
    SetObjectActive(MessageBackdrop, alpha > 0);
}

void LevelListPage::TakeInput(Input& input) {
    // One key may close the page, so the rest of the frame's keys are checked against closing one
    // by one.
    for (const KeyPress key : input.keysDown)
        if (!closing) KeyPressed(key.key);
    if (closing) return;
    UpdateExtent();
    FollowPointer(input);
    // The pointer's tap may have closed the page too.
    if (closing) return;
    scrolling.Wheel(input.wheelSteps);
}

// The highlight starts on the level on screen.
void LevelListPage::KeyPressed(Key key) {
    int current = 0;
    for (std::size_t k = 0; k < levels.size(); ++k)
        if (levels[k].current) current = static_cast<int>(k);
    switch (focus.Key(key, static_cast<int>(levels.size()), current)) {
        case RowFocus::Action::Back: return Close();
        case RowFocus::Action::Pick: return Choose(levels[static_cast<std::size_t>(focus.at())]);
        case RowFocus::Action::Moved:
            KeepFocusInView();
            return Recolor();
        case RowFocus::Action::None: return;
    }
}

void LevelListPage::KeepFocusInView() {
    const auto k = static_cast<std::size_t>(focus.at());
    // The first row of a chapter brings its heading into view with it.
    const float top = RowTop(k) - HeadingAbove(k);
    // The target leaves more room than the test asks, Padding against RowSpacing: a top of 652
    // scrolls to 622, and 652 - 24 is no longer above the view's edge, so the next key does not
    // scroll again.
    if (top - RowSpacing < scrolling.offset())
        scrolling.ScrollTo(top - Padding);
    else if (top + RowHeight + RowSpacing > scrolling.offset() + ViewHeight())
        scrolling.ScrollTo(top + RowHeight + Padding - ViewHeight());
}

void LevelListPage::FollowPointer(const Input& input) {
    const PointerTrack::Phase phase = pointer.Follow(input, world().clock().frameCount());
    const float y = pointer.at().y / Scale();
    switch (phase) {
        case PointerTrack::Phase::Pressed:
            // Kept for the release, since a tap counts where it began and not where the finger
            // left.
            pressAt = pointer.at();
            scrolling.Press(y);
            if (focus.at() >= 0) {  // a touch or a click hides the keyboard's highlight
                focus.Hide();
                Recolor();
            }
            break;
        case PointerTrack::Phase::Held: scrolling.Hold(y, world().clock().deltaTime()); break;
        case PointerTrack::Phase::Released:
            if (scrolling.Release()) TapAt(pressAt);
            break;
        case PointerTrack::Phase::Up: break;
    }
}

// Where the finger came down: the back arrow, or a row in the view (not one passing under the header).
void LevelListPage::TapAt(Vec2 screen) {
    if (Inside(RectOf(BackButton), screen)) return Close();
    if (const LevelStanding* level = LevelAt(screen)) Choose(*level);
}

const LevelStanding* LevelListPage::LevelAt(Vec2 screen) const {
    // Rows partly scrolled out still reach beyond the view, so the point must lie in the view
    // before any row is tried.
    if (!Inside(RectOf(Rows), screen)) return nullptr;
    for (std::size_t k = 0; k < rowObjects.size(); ++k) {
        const Object* row = rowObjects[k].get();
        if (row && row->activeSelf() && Inside(RectOf(row), screen)) return &levels[k];
    }
    return nullptr;
}

// A locked row counts: a click there says how to reach it.
bool LevelListPage::Clickable(Vec2 screen) const {
    return !closing && (Inside(RectOf(BackButton), screen) || LevelAt(screen));
}

void LevelListPage::Choose(const LevelStanding& level) {
    if (!level.reachable) return SayHowToReach(level);
    // Closing first brings the hidden screen back before the level is loaded through it.
    Close();
    if (UIManager* screen = UIManager::Instance.get()) screen->LoadPuzzle(level.buildIndex);
}

// A locked level says which level opens the way on: the last one a tap reaches.
void LevelListPage::SayHowToReach(const LevelStanding& locked) {
    // With rows 1 to 5 reachable, a tap on #9 leaves 5 here and says "Solve #5 to go on to #6".
    // The level on screen is reachable as well, so it may be the one named. With none reachable
    // below, nothing is said.
    int way = 0;
    for (const LevelStanding& level : levels)
        if (level.reachable && level.number < locked.number) way = level.number;
    if (!Message || way == 0) return;
    Message->text = "Solve #" + std::to_string(way) + " to go on to #" + std::to_string(way + 1);
    messageLeft = kMessageTime;
}

void LevelListPage::Close() {
    // The flag is set before anything is undone, so a second call does nothing, and the frame and
    // input methods stop at once.
    if (closing) return;
    closing = true;
    ClosePage(*this);
    SetObjectActive(hiddenScreen, true);
    world().Destroy(object());
}

// RowTop of one past the last row counts every row and heading. Its trailing gap gives way to the
// bottom padding: 10 rows and 2 headings make 1970 - 24 + 30 = 1976.
void LevelListPage::UpdateExtent() { scrolling.SetExtent(RowTop(levels.size()) - RowSpacing + Padding, ViewHeight()); }

float LevelListPage::Scale() const { return UIScaleFactor(world().screenWidth(), world().screenHeight()); }

float LevelListPage::ViewHeight() const {
    const RectTransform* view = RectOf(Rows);
    return view ? view->ScreenRect()[3] / Scale() : 0.0f;
}

std::size_t LevelListPage::HeadingsUpTo(std::size_t k) const {
    return static_cast<std::size_t>(
        std::count_if(headings.begin(), headings.end(), [k](const Heading& h) { return h.firstRow <= k; }));
}

float LevelListPage::HeadingAbove(std::size_t k) const {
    const bool opens = std::any_of(headings.begin(), headings.end(), [k](const Heading& h) { return h.firstRow == k; });
    return opens ? HeadingHeight : 0.0f;
}

float LevelListPage::RowTop(std::size_t k) const {
    // Row 3 with headings over rows 0 and 3 starts at 30 + 3 * 174 + 2 * 100 = 752. Scrolling,
    // placing and the extent all rest on this sum, so a change of layout belongs here.
    return Padding + static_cast<float>(k) * (RowHeight + RowSpacing) + static_cast<float>(HeadingsUpTo(k)) * HeadingHeight;
}

// Each row where the scroll puts it; rows wholly outside the view are not drawn.
void LevelListPage::PlaceRows() {
    const float view = ViewHeight();
    for (std::size_t k = 0; k < rowObjects.size(); ++k) {
        Object* row = rowObjects[k].get();
        RectTransform* rect = RectOf(row);
        if (!rect) continue;
        const float top = RowTop(k) - scrolling.offset();
        // Tops are measured downwards and anchored positions upwards, hence the sign: a top of 752
        // at offset 700 gives y = -52.
        rect->anchoredPosition = {0, -top};
        rect->sizeDelta.y = RowHeight;
        row->SetActive(top + RowHeight > 0 && top < view);
    }
    for (const Heading& heading : headings) {
        Object* object = heading.object.get();
        RectTransform* rect = RectOf(object);
        if (!rect) continue;
        // RowTop already includes the row's own heading, so one heading's height back is where the
        // heading begins: 652 for a row at 752.
        const float top = RowTop(heading.firstRow) - HeadingHeight - scrolling.offset();
        rect->anchoredPosition = {0, -top};
        rect->sizeDelta.y = HeadingHeight;
        object->SetActive(top + HeadingHeight > 0 && top < view);
    }
}

}  // namespace qv
