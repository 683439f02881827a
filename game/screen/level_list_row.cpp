#include "game/screen/level_list_row.h"

#include "engine/ui.h"
#include "game/dots/game_colors.h"
#include "game/dots/skin_roles.h"

namespace qv {
namespace {

constexpr float kBestAbovePar = 22;   // reference pixels from the row's middle, when both show
constexpr float kParBelowBest = -32;

template <class T>
T* Part(const Object& row, const char* name) {
    const Object* child = row.FindChild(name);
    return child ? child->GetComponent<T>() : nullptr;
}

void Say(const Object& row, const char* name, const std::string& words, const Color& color) {
    if (auto* text = Part<UIText>(row, name)) {
        text->text = words;
        text->color = color;
    }
}

void Paint(const Object& row, const char* name, const Color& color, const char* sprite = nullptr) {
    if (auto* image = Part<UIImage>(row, name)) {
        image->color = color;
        if (sprite) image->sprite = sprite;
    }
}

void Lift(const Object& row, const char* name, float height) {
    const Object* part = row.FindChild(name);
    if (auto* rect = part ? part->GetComponent<RectTransform>() : nullptr) rect->anchoredPosition.y = height;
}

const char* MarkPicture(const LevelStanding& level) {
    if (level.solved) return "level-solved";
    return level.reachable ? "level-open" : "level-locked";
}

}  // namespace

std::string BestWords(const LevelStanding& level) {
    return level.best > 0 ? "Best " + std::to_string(level.best) : std::string("Best -");
}

// A par the solver could not prove is only the best way known: the row says so rather than claim it.
std::string ParWords(const LevelStanding& level) {
    if (!level.par) return "";
    return (level.parProved ? "Par " : "Best known ") + std::to_string(*level.par);
}

// The mark beside tells solved from not on every row, the level on screen too; a solve at par or
// under it says so, so that the levels worth another try stand out.
const char* StateWords(const LevelStanding& level) {
    if (level.current) return "Playing now";
    if (level.solved && level.best > 0 && level.par && level.best <= *level.par) {
        if (!level.parProved) return level.best < *level.par ? "Beat the best known" : "Solved at best known";
        return level.best < *level.par ? "Solved under par" : "Solved at par";
    }
    if (level.solved) return "Solved";
    return level.reachable ? "Not solved" : "Locked";
}

Color Mix(const Color& a, const Color& b, float share) {
    return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share, 1};
}

void ShowChapterHeading(Object& heading, const std::string& name) {
    if (auto* text = Part<UIText>(heading, "Name")) text->text = name;
}

void ShowLevelRow(Object& row, const LevelStanding& level, bool focused) {
    const Color page = GameColors::GetMenuPanelBackgroundColor();
    const Color text = GameColors::GetTextColor();
    // The state, the par and a level out of reach stand back in the quiet text colour, which
    // still reads on the card in every skin; faded text would not.
    const Color quiet = SkinRoleColor(SkinRole::QuietText);
    const Color main = level.reachable ? text : quiet;
    // The level on screen stands out: a firm edge and a card a little deeper, no deeper than keeps
    // the Solarized texts readable on it. The row the keyboard is on has its edge in the arrows' colour.
    Paint(row, "Card", Mix(page, text, level.current ? 0.05f : 0.035f));
    Paint(row, "Edge", focused ? GameColors::GetArrowColor() : text.WithAlpha(level.current ? 0.55f : 0.12f));
    // In the arrows' colour, as the screen's other marks, and quiet text on the deeper card of the
    // level on screen: the shape tells solved, open and locked apart.
    Paint(row, "Mark", level.current ? quiet : GameColors::GetArrowColor(), MarkPicture(level));
    Say(row, "Number", "#" + std::to_string(level.number), main);
    Say(row, "State", StateWords(level), quiet);
    const bool showsBest = level.reachable || level.solved;
    Say(row, "Best", showsBest ? BestWords(level) : "", main);
    Say(row, "Par", ParWords(level), quiet);
    // The best above the par; either alone stands in the middle of the row.
    const bool both = showsBest && level.par;
    Lift(row, "Best", both ? kBestAbovePar : 0);
    Lift(row, "Par", both ? kParBelowBest : 0);
}

}  // namespace qv
