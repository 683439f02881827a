#include "engine/services/leaderboard_screen.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {
namespace {

const Color kInk{0.13f, 0.13f, 0.13f, 1}, kSoft{0.45f, 0.45f, 0.45f, 1}, kOwnRow{1.0f, 0.93f, 0.70f, 1};

// The card, in reference pixels: tall enough for the top rows and the player's neighbours under
// them, and inside the reference screen so that it fits a landscape screen too.
constexpr float kCardWidth = 960, kCardHeight = 1560;
constexpr float kFirstRowY = 500, kRowStep = 64, kGapStep = 36, kRowFont = 44;
// Across a row: the rank right-aligned at the left, the name after it, the score right-aligned
// at the right; the three never meet.
constexpr float kRankX = -340, kRankWidth = 150, kNameX = 20, kNameWidth = 500, kScoreX = 350, kScoreWidth = 140;

Object& AddPanel(World& world, Object* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                 Vec2 position, Vec2 size) {
    Object& o = world.CreateObject(name, parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

struct TextStyle {
    float fontSize = 44;
    bool bold = false;
    Color color = kInk;
    TextAlign align = TextAlign::Center;
};

void AddText(World& world, Object& parent, const std::string& name, Vec2 position, float width,
             const std::string& text, TextStyle style) {
    const Vec2 centre{0.5f, 0.5f};
    Object& o = AddPanel(world, &parent, name, centre, centre, position, {width, style.fontSize * 1.6f});
    auto& label = o.AddComponent<UIText>();
    label.text = text;
    label.fontSize = style.fontSize;
    label.bold = style.bold;
    label.color = style.color;
    label.align = style.align;
}

// One row: the rank on the left, the name after it, the score on the right.
void AddRow(World& world, Object& card, const LeaderboardRow& row, float y, std::vector<std::string>& lines) {
    const Vec2 centre{0.5f, 0.5f};
    Object& panel = AddPanel(world, &card, "Row" + std::to_string(row.rank), centre, centre, {0, y}, {880, kRowStep - 4});
    if (row.own) panel.AddComponent<UIImage>().color = kOwnRow;
    const TextStyle style{kRowFont, row.own, kInk, TextAlign::Left};
    const std::string rank = std::to_string(row.rank) + ".";
    const std::string name = row.own ? "You" : ShortenedName(row.name, LeaderboardScreen::kLongestName);
    const std::string score = std::to_string(row.score);
    AddText(world, panel, "Rank", {kRankX, 0}, kRankWidth, rank, {style.fontSize, style.bold, kInk, TextAlign::Right});
    AddText(world, panel, "Name", {kNameX, 0}, kNameWidth, name, style);
    AddText(world, panel, "Score", {kScoreX, 0}, kScoreWidth, score, {style.fontSize, style.bold, kInk, TextAlign::Right});
    lines.push_back(rank + " " + name + " " + score + (row.own ? " (you)" : ""));
}

}  // namespace

std::string ShortenedName(const std::string& name, std::size_t most) {
    std::size_t characters = 0;
    for (std::size_t k = 0; k < name.size(); ++k) {
        const bool starts = (static_cast<unsigned char>(name[k]) & 0xC0) != 0x80;
        if (starts && ++characters > most) return name.substr(0, k) + "...";
    }
    return name;
}

void LeaderboardScreen::Show(const LeaderboardView& view) {
    if (!world_) return;
    OnScreen next{view.leaderboardId, {}, {}};
    if (shown_ && shown_->leaderboardId == view.leaderboardId) {
        next.sawRelease = shown_->sawRelease;
        next.pressed = shown_->pressed;
    }
    Close();
    shown_ = std::move(next);
    Draw(view);
}

void LeaderboardScreen::Draw(const LeaderboardView& view) {
    World& world = *world_;
    std::vector<std::string>& lines = shown_->lines;
    Object& root = AddPanel(world, nullptr, "LeaderboardScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root.AddComponent<UIImage>().color = {0, 0, 0, 0.6f};
    Object& card = AddPanel(world, &root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    card.AddComponent<UIImage>().color = {0.98f, 0.98f, 0.98f, 1};
    // Titled with the name the player knows the level by; the id only when there is none.
    const auto named = titles_.find(view.leaderboardId);
    const bool titled = named != titles_.end();
    const std::string title = titled ? named->second : "Leaderboard";
    const std::string subtitle = titled ? "Leaderboard" : view.leaderboardId;
    AddText(world, card, "Title", {0, 670}, 880, title, {72, true});
    AddText(world, card, "Subtitle", {0, 585}, 880, subtitle, {44, false, kSoft});
    lines = {title, subtitle};
    float y = kFirstRowY;
    std::int64_t lastRank = 0;
    std::size_t shownRows = 0;
    for (const LeaderboardRow& row : view.rows) {
        if (shownRows++ == kMostRows + kAroundRows) break;
        if (lastRank != 0 && row.rank != lastRank + 1) y -= kGapStep;
        AddRow(world, card, row, y, lines);
        lastRank = row.rank;
        y -= kRowStep;
    }
    if (view.rows.empty()) {
        AddText(world, card, "Entry", {0, 0}, 880, view.emptyText, {64});
        lines.push_back(view.emptyText);
    }
    float noteY = -560;
    for (std::size_t k = 0; k < view.notes.size() && k < 2; ++k, noteY -= 60) {
        AddText(world, card, "Note" + std::to_string(k), {0, noteY}, 880, view.notes[k], {40, false, kSoft});
        lines.push_back(view.notes[k]);
    }
    AddText(world, card, "Hint", {0, -700}, 880, "Tap to close", {44, false, kSoft});
    lines.push_back("Tap to close");
    shown_->root = Ref<Object>(&root);
}

void LeaderboardScreen::Name(const std::string& leaderboardId, const std::string& title) {
    titles_[leaderboardId] = title;
}

std::optional<std::string> LeaderboardScreen::Shown() const {
    if (!shown_) return std::nullopt;
    return shown_->leaderboardId;
}

std::vector<std::string> LeaderboardScreen::Lines() const { return shown_ ? shown_->lines : std::vector<std::string>{}; }

void LeaderboardScreen::Close() {
    if (!shown_) return;
    if (Object* root = shown_->root.get(); root && world_) world_->Destroy(*root);
    shown_.reset();
}

bool LeaderboardScreen::TakeInput(Input& input) {
    if (!shown_) return false;
    const bool down = input.touchCount() > 0 || input.mouseHeld;
    if (input.KeyDown(Key::Escape)) {
        Close();
    } else if (down) {
        // The touch that opened the screen may still be held: only a later press closes it.
        if (shown_->sawRelease) shown_->pressed = true;
    } else {
        if (shown_->pressed) {
            Close();
        } else {
            shown_->sawRelease = true;
        }
    }
    input.touches.clear();
    input.mouseHeld = false;
    input.keysDown.clear();  // every key belongs to the screen while it shows
    return true;
}

}  // namespace qv
