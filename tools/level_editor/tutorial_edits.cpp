/*
 * Adds hint texts and circles to a level's tutorial, lists them and takes them away again. An
 * added element goes from a place on the board or screen to a box in top-left pixels, is checked
 * against the screen's edges or fitted to the free band, and becomes an object under one
 * container, with a reference in the board's Tutorial component. That component's two lists are
 * what listing and clearing go by, so an element left out of them would be found by neither.
 * Overlaps with the board or the scene's elements come back as warnings, while a place that cannot
 * work throws LevelError.
 */
#include "tools/level_editor/tutorial_edits.h"

#include <algorithm>
#include <cmath>

#include "content/messages.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/game_colors.h"
#include "game/effects/text_transparency.h"
#include "game/screen/tutorial.h"
#include "tools/level_editor/level_error.h"

namespace qv::editor {

namespace {

constexpr float kScreenWidth = LevelSession::kScreenWidth, kScreenHeight = LevelSession::kScreenHeight;

// Texts: the size of the screen's own small texts, smaller when the space asks for it.
// A text that would just wrap takes a size a little smaller to stay on one line.
constexpr float kFontSize = 52, kSmallestFont = 36, kSmallestOneLineFont = 44, kFontStep = 4;
constexpr float kCharWidth = 0.56f;   // the font's average advance in ems, a little generous
constexpr float kLineHeight = 1.17f;  // its line skip in ems
constexpr float kTextPadding = 4;     // the text is centred in its element, which needs little room beyond its lines
constexpr float kStackGap = 18;
constexpr float kMaxTextWidth = 1000;
constexpr float kFadeInSpeed = 1;  // alpha per second: shown within a second of the level's start

// Circles are the large circle glyph: about as wide as the font size, drawn a little low in its
// line, which the element's place makes up for.
constexpr const char* kCircleGlyph = "\u25EF";
constexpr float kCircleEms = 1.02f, kCircleAdvance = 1.12f, kCircleDrop = 0.085f;
constexpr float kCellRing = 0.9f;     // around a dot, in cells
constexpr float kTouchRing = 0.8f;    // inside the gap between a square's four dots
constexpr float kElementMargin = 30;  // pixels around a screen element

constexpr const char* kContainerName = "Tutorial";

// Adds the component on first use, so it is for the adding functions; ListTutorial and
// ClearTutorial look it up themselves and leave a level without a tutorial as it is.
Tutorial& TutorialOf(LevelSession& session) {
    Object& boardObject = session.board().object();
    if (auto* tutorial = boardObject.GetComponent<Tutorial>()) return *tutorial;
    return boardObject.AddComponent<Tutorial>();
}

// The level's object that holds the tutorial's elements: the whole screen, as their frame.
Object& Container(LevelSession& session) {
    Object& root = session.root();
    if (Object* found = root.FindChild(kContainerName)) return *found;
    Object& made = session.world().CreateObject(kContainerName, &root);
    auto& rect = made.AddComponent<RectTransform>();
    // Anchored to opposite corners with no extra size, the container covers the whole screen, so
    // that its children's anchors are shares of the screen, as Place takes them to be.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return made;
}

// Takes the lowest free number: beside "Text 1" and "Text 3" the next is "Text 2". A name says
// nothing about the order in which elements were added.
std::string FreeName(const Object& container, const std::string& prefix) {
    for (int k = 1;; ++k) {
        std::string name = prefix + " " + std::to_string(k);
        if (!container.FindChild(name)) return name;
    }
}

// The screen's centre: the board is centred too, so what marks it keeps with it on screens of
// other shapes.
constexpr Vec2 kScreenCentre{0.5f, 0.5f};

// From `anchor` (shares of the screen from its bottom-left corner), y up.
void Place(RectTransform& rect, const ScreenBox& box, Vec2 anchor = kScreenCentre) {
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = kScreenCentre;
    // Boxes count y downward and the UI upward, hence the flip. A box centred at (540, 480) with
    // the anchor at the screen's centre gets the position (0, 480): 1920 - 480 = 1440, less the
    // anchor's 960.
    rect.anchoredPosition = {box.centre().x - anchor.x * kScreenWidth,
                             (kScreenHeight - box.centre().y) - anchor.y * kScreenHeight};
    rect.sizeDelta = {box.width(), box.height()};
}

UIText& MakeElement(LevelSession& session, const std::string& prefix, const std::string& text, float fontSize,
                    const Color& color, const ScreenBox& box, Vec2 anchor = kScreenCentre) {
    Object& container = Container(session);
    Object& object = session.world().CreateObject(FreeName(container, prefix), &container);
    Place(object.AddComponent<RectTransform>(), box, anchor);
    auto& element = object.AddComponent<UIText>();
    element.text = text;
    element.fontSize = fontSize;
    element.color = color;
    auto& fade = object.AddComponent<TextTransparency>();
    fade.target = 1;
    fade.speed = kFadeInSpeed;
    return element;
}

// Wraps at spaces by an average character width, without measuring the font. At size 52 a width of
// 1000 takes 34 characters (1000 / 29.12). A word longer than a line is not split and counts as
// one line, and length is counted in bytes, so that accented letters count for more than one.
int EstimateLines(const std::string& text, float fontSize, float width) {
    const auto perLine = std::max(1, static_cast<int>(width / (fontSize * kCharWidth)));
    int lines = 1, used = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const int word = static_cast<int>(end - start);
        // The 1 is the space before the word. A line's first word is always taken, however long,
        // or an overlong word would add an empty line before itself.
        if (used > 0 && used + 1 + word > perLine) {
            ++lines;
            used = word;
        } else {
            used += (used > 0 ? 1 : 0) + word;
        }
        start = end + 1;
    }
    return lines;
}

float TextHeight(int lines, float fontSize) {
    return static_cast<float>(lines) * fontSize * kLineHeight + 2 * kTextPadding;
}

void RequireText(const std::string& text) {
    if (text.empty() || std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' '; }))
        throw LevelError("a tutorial text cannot be empty");
    // Line breaks are refused too, since EstimateLines wraps at spaces alone and the height would
    // come out too small. The bytes are compared as unsigned, so that those of UTF-8 letters, 0x80
    // and up, are not taken for control characters.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        throw LevelError("the tutorial text " + Quote(text) + " holds a control character; lines wrap by themselves");
}

// Touching an edge is allowed: a right side at exactly 1080 passes.
void RequireOnScreen(const ScreenBox& box, const std::string& what) {
    if (box.left < 0 || box.top < 0 || box.right > kScreenWidth || box.bottom > kScreenHeight)
        throw LevelError(what + " would reach off the " + std::to_string(static_cast<int>(kScreenWidth)) + " x " +
                         std::to_string(static_cast<int>(kScreenHeight)) + " screen");
}

// Gives one warning for each thing the box covers, and none for elements hidden during play.
// Callers pass no board where lying over it is intended.
std::vector<std::string> Overlaps(const ScreenBox& box, const std::string& what, const MainLayout& layout,
                                  const std::optional<ScreenBox>& board) {
    std::vector<std::string> warnings;
    if (board && box.Overlaps(*board)) warnings.push_back(what + " lies over the board");
    for (const ScreenElement& e : layout.elements())
        if (e.shownInPlay && box.Overlaps(e.box)) warnings.push_back(what + " lies over the screen's " + e.name);
    return warnings;
}

struct Stacked {
    RectTransform* rect;
    float height;
};

// The tutorial's texts standing in `band`, top first.
std::vector<Stacked> TextsIn(const Tutorial& tutorial, const ScreenBox& band) {
    std::vector<std::pair<float, Stacked>> found;
    // References can be empty, and such entries are passed over here.
    for (const Ref<UIText>& text : tutorial.TutorialTexts) {
        auto* rect = text ? text->object().GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const ScreenBox box = BoxOnScreen(*rect);
        const Vec2 c = box.centre();
        // A text belongs to the band its centre lies in, however it was placed. One put by
        // coordinates into the band is therefore restacked with the others when a text is added
        // there.
        if (c.y >= band.top && c.y <= band.bottom) found.push_back({c.y, {rect, box.height()}});
    }
    // Smaller y is higher on the screen, so ascending order is top first and the new text ends up
    // below the ones already there.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Stacked> texts;
    for (auto& [y, text] : found) texts.push_back(text);
    return texts;
}

// Lays out the band's texts and the new one top to bottom, centred in the band.
struct TextSize {
    float font, height;
};

// The largest size at which the text fits `room` pixels high, one line preferred.
std::optional<TextSize> ChooseSize(const std::string& text, float width, float room) {
    // Tries one line at 52, 48 and 44 before any wrapping. At a width of 1000 these take 34, 37
    // and 40 characters, so a text of 38 gets size 44 on one line, given the height for it.
    for (float font = kFontSize; font >= kSmallestOneLineFont; font -= kFontStep)
        if (EstimateLines(text, font, width) == 1 && TextHeight(1, font) <= room)
            return TextSize{font, TextHeight(1, font)};
    // Starts again from the full size with wrapping allowed, down to 36: a 41-character text that
    // breaks into two lines keeps size 52 if 129.68 pixels are free (2 * 60.84 + 8).
    for (float font = kFontSize; font >= kSmallestFont; font -= kFontStep)
        if (const float height = TextHeight(EstimateLines(text, font, width), font); height <= room)
            return TextSize{font, height};
    return std::nullopt;
}

std::vector<std::string> AddToBand(LevelSession& session, const std::string& text, const ScreenBox& band,
                                   const char* where, const MainLayout& layout, const ScreenBox& board) {
    Tutorial& tutorial = TutorialOf(session);
    std::vector<Stacked> stack = TextsIn(tutorial, band);
    float taken = 0;
    // One gap goes with each text already there, which makes the right number of gaps once the new
    // text stands below them. Their heights are kept; the new text alone can be made smaller to
    // fit.
    for (const Stacked& s : stack) taken += s.height + kStackGap;
    const float width = std::min(band.width(), kMaxTextWidth);
    if (const auto size = ChooseSize(text, width, band.height() - taken)) {
        const auto [font, height] = *size;
        // Half of what is left over goes above the stack. In a band from 100 to 500 with one text
        // 68.84 high and a new one as high, the stack starts at 222.16 and the new text at 309,
        // leaving 122.16 above and below.
        float y = band.top + (band.height() - taken - height) / 2;
        for (const Stacked& s : stack) {
            const float x = BoxOnScreen(*s.rect).centre().x;
            // Existing texts move up or down but keep their horizontal centre and width. Place
            // gives both anchors the same point, which is what makes sizeDelta.x the full width.
            Place(*s.rect, {x - s.rect->sizeDelta.x / 2, y, x + s.rect->sizeDelta.x / 2, y + s.height});
            y += s.height + kStackGap;
        }
        const float x = band.centre().x;
        const ScreenBox box{x - width / 2, y, x + width / 2, y + height};
        tutorial.TutorialTexts.emplace_back(
            &MakeElement(session, "Text", text, font, GameColors::GetArrowColor(), box));
        return Overlaps(box, "the text", layout, board);
    }
    // Reached before any text of the band has been moved.
    throw LevelError("the text does not fit " + std::string(where) + " the board (" +
                     std::to_string(static_cast<int>(std::max(0.0f, band.height() - taken))) +
                     " pixels high are left there): shorten it, or place it with --at");
}

}  // namespace

// Above and Below share the free band with the texts already there and may shrink the new one. A
// text placed by coordinates keeps its spot and the full font size, and moves no other text.
std::vector<std::string> AddTutorialText(LevelSession& session, const std::string& text, const TextPlace& place,
                                         const MainLayout& layout) {
    RequireText(text);
    const ScreenBox board = BoardOnScreen(session.board()).Box();
    if (place.kind == TextPlace::Kind::Above)
        return AddToBand(session, text, layout.Above(board), "above", layout, board);
    if (place.kind == TextPlace::Kind::Below)
        return AddToBand(session, text, layout.Below(board), "below", layout, board);
    const float halfRoom = std::min(place.at.x, kScreenWidth - place.at.x);
    const float width = std::min(kMaxTextWidth, 2 * halfRoom);
    const float height = TextHeight(EstimateLines(text, kFontSize, width), kFontSize);
    const ScreenBox box{place.at.x - width / 2, place.at.y - height / 2, place.at.x + width / 2,
                        place.at.y + height / 2};
    RequireOnScreen(box, "the text");
    TutorialOf(session).TutorialTexts.emplace_back(
        &MakeElement(session, "Text", text, kFontSize, GameColors::GetArrowColor(), box));
    return Overlaps(box, "the text", layout, board);
}

std::vector<std::string> AddTutorialCircle(LevelSession& session, const CirclePlace& place, const MainLayout& layout) {
    PuzzleMaker& board = session.board();
    const BoardOnScreen onScreen(board);
    Vec2 centre = place.at;
    Vec2 anchor = kScreenCentre;
    float diameter = 0;
    switch (place.kind) {
        case CirclePlace::Kind::Cell:
            RequireInside(board, place.cell);  // a hole may be what the circle shows
            centre = onScreen.CellCentre(place.cell);
            diameter = kCellRing * onScreen.PixelsPerCell();
            break;
        case CirclePlace::Kind::Square:
            // Refused because the circle would ask the player for a turn the board does not allow.
            if (!board.SquareCanRotate(place.cell.i, place.cell.j))
                throw LevelError("the square at " + CellName(place.cell) +
                                 " cannot turn: it reaches off the board or touches a hole");
            centre = onScreen.SquareCentre(place.cell);
            diameter = kTouchRing * onScreen.PixelsPerCell();
            break;
        case CirclePlace::Kind::Element: {
            const ScreenElement& element = layout.Element(place.element);
            const ScreenBox& box = element.box;
            centre = box.centre();
            // Anchored where the element is, so that it stays around it on every screen.
            anchor = element.anchor;
            // Around the element, as far as the screen's edges let it.
            const float room = 2 * std::min({centre.x, centre.y, kScreenWidth - centre.x, kScreenHeight - centre.y});
            // Leaves a margin around the element's longer side, cut to the largest circle that
            // stays on the screen. A 200 x 100 element centred at (100, 1800) would ask for 260,
            // but its centre is 100 from the left edge, so it gets 200.
            diameter = std::min(std::max(box.width(), box.height()) + 2 * kElementMargin, room);
            break;
        }
        case CirclePlace::Kind::At: diameter = kTouchRing * onScreen.PixelsPerCell(); break;
    }
    // A diameter that was asked for replaces the one worked out above, for each kind of place.
    diameter = place.diameter.value_or(diameter);
    // Written as a negated range so that a value that is not a number is refused as well.
    if (!(diameter >= 10 && diameter <= kScreenWidth))
        throw LevelError("a circle must be from 10 to 1080 pixels across");
    const float font = std::round(diameter / kCircleEms);
    const float w = font * kCircleAdvance, h = font * kLineHeight, drop = font * kCircleDrop;
    // The element is raised by the glyph's drop, so that the ring itself lands on the centre. A
    // diameter of 102 gives font 100 and a box 112 x 117, reaching from 67 above the centre to 50
    // below it.
    const ScreenBox box{centre.x - w / 2, centre.y - h / 2 - drop, centre.x + w / 2, centre.y + h / 2 - drop};
    // Tests the ring and not the element's box, which is larger: a circle that touches the
    // screen's edge is accepted though its box reaches past it.
    RequireOnScreen(
        {centre.x - diameter / 2, centre.y - diameter / 2, centre.x + diameter / 2, centre.y + diameter / 2},
        "the circle");
    TutorialOf(session).TutorialCircles.emplace_back(
        &MakeElement(session, "Circle", kCircleGlyph, font, GameColors::GetTutorialCircleColor(), box, anchor));
    // A circle around a cell, square or element covers it on purpose, so there is nothing to warn
    // of. One placed by coordinates is checked against the screen's elements but not the board,
    // where it may well be meant to lie.
    if (place.kind != CirclePlace::Kind::At) return {};
    return Overlaps(box, "the circle", layout, std::nullopt);
}

// Texts come before circles, each in the order of its list. Empty references are skipped, and an
// element without a rectangle is listed with an all-zero box.
std::vector<TutorialEntry> ListTutorial(const LevelSession& session) {
    std::vector<TutorialEntry> entries;
    const auto* tutorial = session.board().object().GetComponent<Tutorial>();
    if (!tutorial) return entries;
    for (auto [kind, list] : {std::pair{"text", &tutorial->TutorialTexts}, {"circle", &tutorial->TutorialCircles}})
        for (const Ref<UIText>& element : *list) {
            if (!element) continue;
            const auto* rect = element->object().GetComponent<RectTransform>();
            entries.push_back({kind, element->object().name, element->text, rect ? BoxOnScreen(*rect) : ScreenBox{}});
        }
    return entries;
}

void ClearTutorial(LevelSession& session) {
    auto* tutorial = session.board().object().GetComponent<Tutorial>();
    if (!tutorial) return;
    for (auto* list : {&tutorial->TutorialTexts, &tutorial->TutorialCircles}) {
        // Objects are destroyed while their references still lead to them; clearing the list first
        // would leave them in the level with nothing pointing to them.
        for (const Ref<UIText>& element : *list)
            if (element) session.world().DestroyImmediate(element->object());
        list->clear();
    }
    Object* container = session.root().FindChild(kContainerName);
    // The container goes only when nothing is left in it, so an object there that neither list
    // names survives along with it. The test has to follow the loop, which empties the container.
    if (container && container->children().empty()) session.world().DestroyImmediate(*container);
}

}  // namespace qv::editor
