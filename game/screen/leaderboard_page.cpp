#include "game/screen/leaderboard_page.h"

#include <string>

#include "engine/game_services.h"
#include "engine/services/leaderboard_screen.h"
#include "engine/world.h"
#include "game/screen/skin_color.h"
#include "game/screen/text_fit.h"
#include "game/screen/ui_elements.h"

namespace qv {
namespace {

void SetText(const Ref<UIText>& element, const std::string& text) {
    SetObjectActive(element, !text.empty());
    if (UIText* t = element.get()) t->text = text;
}

UIText* TextOf(Object& row, const char* part) {
    Object* o = row.FindChild(part);
    return o ? o->GetComponent<UIText>() : nullptr;
}

// The painters may draw a name this much smaller to fit its place, and no smaller: a longer name
// is cut with an ellipsis, so that it stays readable on the smallest phone.
constexpr float kLeastShrink = 0.8f;
constexpr const char* kOwnMark = " (you)";

// The row's name as it fits the element `name` (the player's own marked).
std::string FittedName(const LeaderboardRow& row, const Object* name) {
    const auto* rect = name ? name->GetComponent<RectTransform>() : nullptr;
    const auto* text = name ? name->GetComponent<UIText>() : nullptr;
    const std::string shown = RowName(row);
    const bool marked = row.own && !row.name.empty();
    if (!rect || !text || text->fontSize <= 0) return marked ? shown + kOwnMark : shown;
    const float ems = rect->sizeDelta.x / (text->fontSize * kLeastShrink) - (marked ? TextEms(kOwnMark, row.own) : 0);
    const std::string fitted = FitToEms(shown, ems, row.own);
    return marked ? fitted + kOwnMark : fitted;
}

}  // namespace

Ref<LeaderboardPage> LeaderboardPage::Instance;

// A page asked for comes in the next frame, before the frame routines run.
void LeaderboardPage::Follow(World& world, LeaderboardAsk& ask) {
    GameServicesClient* services = world.services();
    const LeaderboardScreen* board = services ? services->DrawnLeaderboard() : nullptr;
    if (!board || !board->Shown() || Instance) {
        ask.waiting = false;
        return;
    }
    if (ask.waiting && board->Revision() == ask.revision) {
        world.log().Log("No leaderboard page in this content: the board is closed unseen");
        ask.waiting = false;
        services->CloseLeaderboard();
        return;
    }
    if (board->Revision() == ask.revision) return;
    ask = {board->Revision(), true};
    world.LoadSceneRootAdditive(kPagesScene, "Leaderboard");
}

void LeaderboardPage::OnCreate() {
    if (!world().isPlaying()) return;
    const LeaderboardScreen* board = Board();
    if (!board || !board->Shown()) {  // closed again before the page came
        closing = true;
        world().Destroy(object());
        return;
    }
    Instance = this;
    // In the screen's own canvas, last, so that the page covers all of it and the level beneath.
    if (Object* canvas = world().FindByPath("Canvas"); canvas && canvas != &object()) object().SetParent(canvas);
    if (RowTemplate) RowTemplate->SetActive(false);
    Draw(*board);
    ShowPage(*this, *this);
}

const LeaderboardScreen* LeaderboardPage::Board() const {
    const GameServicesClient* services = world().services();
    return services ? services->DrawnLeaderboard() : nullptr;
}

// A fresh answer redraws the page in place; a board closed by its client closes the page.
void LeaderboardPage::OnFrame() {
    if (closing) return;
    const LeaderboardScreen* board = Board();
    if (!board || !board->Shown()) return Close();
    if (board->Revision() != drawn) Draw(*board);
}

void LeaderboardPage::Draw(const LeaderboardScreen& board) {
    drawn = board.Revision();
    const LeaderboardView& view = *board.View();
    SetText(Title, board.Title());
    SetText(Subtitle, board.Subtitle());
    for (Ref<Object>& row : rowObjects)
        if (Object* o = row.get()) world().Destroy(*o);
    rowObjects.clear();
    float y = 0;
    for (const ShownRow& shown : board.Rows()) {
        if (shown.afterGap) y -= GapStep;
        DrawRow(shown, y);
        y -= RowStep;
    }
    SetText(Entry, view.rows.empty() ? view.emptyText : "");
    const auto note = [&view](std::size_t k) { return k < view.notes.size() ? view.notes[k] : std::string(); };
    SetText(Note0, note(0));
    SetText(Note1, note(1));
    SetText(CloseHint, LeaderboardScreen::kCloseHint);
    PaintBySkinRoles(object());
}

// The player's own row is marked: its band shows, its texts are bold and its name says so. A name
// too wide for its place is cut to fit.
void LeaderboardPage::DrawRow(const ShownRow& shown, float y) {
    if (!RowTemplate) return;
    const LeaderboardRow& row = shown.row;
    Object& o = world().Instantiate(*RowTemplate, Rows.get());
    o.name = "Row" + std::to_string(row.rank);
    o.SetActive(true);
    if (auto* rect = o.GetComponent<RectTransform>()) rect->anchoredPosition.y = y;
    if (Object* mark = o.FindChild("Mark")) mark->SetActive(row.own);
    const std::string texts[] = {std::to_string(row.rank) + ".", FittedName(row, o.FindChild("Name")),
                                 std::to_string(row.score)};
    const char* parts[] = {"Rank", "Name", "Score"};
    for (int k = 0; k < 3; ++k) {
        if (UIText* text = TextOf(o, parts[k])) {
            text->text = texts[k];
            text->bold = row.own;
        }
    }
    rowObjects.emplace_back(&o);
}

void LeaderboardPage::TakeInput(Input& input) {
    if (closing) return;
    const bool down = input.touchCount() > 0 || input.mouseHeld;
    if (input.KeyDown(Key::Escape)) return Close();
    if (down) {
        // The touch that opened the page may still be held: only a later press closes it.
        if (sawRelease) pressed = true;
    } else if (pressed) {
        Close();
    } else {
        sawRelease = true;
    }
}

// The whole page closes at a tap.
bool LeaderboardPage::Clickable(Vec2) const { return !closing; }

void LeaderboardPage::Close() {
    if (closing) return;
    closing = true;
    if (GameServicesClient* services = world().services()) services->CloseLeaderboard();
    ClosePage(*this);
    world().Destroy(object());
}

}  // namespace qv
