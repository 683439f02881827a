// The level list: a page over the screen with a row for every level (its number, solved or not,
// best and par) under a heading row for each chapter, scrolled by dragging or the mouse wheel. A tap on a level the arrows could reach
// opens it; the back arrow and the Escape key close the page, back to the open menu. From the
// keyboard the up and down arrows move a highlight over the rows, which the list keeps in view,
// and Space or Enter opens the level it is on.
//
// It is a scene of its own (LevelListSceneId), loaded over the level: while it shows, the main
// scene's canvas is hidden and, as the top page, it takes all the input.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/screen/level_list_rule.h"
#include "game/screen/level_list_scroll.h"
#include "game/screen/page_stack.h"
#include "game/screen/row_focus.h"
#include "game/screen/pointer_track.h"

namespace qv {

class LevelListPage : public ComponentOf<LevelListPage>, public Page {
public:
    static constexpr int LevelListSceneId = 1;  // the pages' place in the build list; the root "LevelList"
    static Ref<LevelListPage> Instance;

    // Loads the page; it shows from the next frame, with `screen` hidden until it closes.
    static void Open(World& world, Object* screen);
    static bool IsOpen();

    Ref<Object> Rows;         // the rows' view, below the header
    Ref<Object> RowTemplate;  // one row, copied for every level
    Ref<Object> HeadingTemplate;  // a chapter's heading, copied for every chapter; no tap or key stops on it
    std::string OpeningChapter;   // the first chapter's name, when the first level names none
    Ref<UIText> Summary;
    Ref<Object> BackButton;
    Ref<UIText> Message;           // why a locked level stays shut, for a moment
    Ref<UIImage> MessageBackdrop;  // behind it, showing and fading with it
    float RowHeight = 150;  // reference pixels
    float RowSpacing = 24;
    float Padding = 30;  // above the first row and below the last
    float HeadingHeight = 100;  // a chapter's heading, above the first row of the chapter

    void OnCreate() override;
    void OnFrame() override;
    void TakeInput(Input& input) override;
    bool Clickable(Vec2 screen) const override;
    void Close();

    const std::vector<LevelStanding>& standings() const { return levels; }
    // The row the keyboard's highlight is on, or -1 while it is hidden.
    int focusedRow() const { return focus.at(); }
    const ListScroll& scroll() const { return scrolling; }

    template <class V>
    void VisitFields(V& visit) {
        visit("Rows", Rows);
        visit("RowTemplate", RowTemplate);
        visit("HeadingTemplate", HeadingTemplate);
        visit("OpeningChapter", OpeningChapter);
        visit("Summary", Summary);
        visit("BackButton", BackButton);
        visit("Message", Message);
        visit("MessageBackdrop", MessageBackdrop);
        visit("RowHeight", RowHeight);
        visit("RowSpacing", RowSpacing);
        visit("Padding", Padding);
        visit("HeadingHeight", HeadingHeight);
    }

private:
    void BuildRows();
    void Recolor();
    void FollowPointer(const Input& input);
    void KeyPressed(Key key);
    void KeepFocusInView();
    void TapAt(Vec2 screen);
    // The level whose row in the view holds the point, or null.
    const LevelStanding* LevelAt(Vec2 screen) const;
    void Choose(const LevelStanding& level);
    void SayHowToReach(const LevelStanding& locked);
    void FadeMessage(float frameTime);
    void PlaceRows();
    void UpdateExtent();
    float Scale() const;
    float ViewHeight() const;
    float RowTop(std::size_t k) const;
    // Headings above row k, its own included.
    std::size_t HeadingsUpTo(std::size_t k) const;
    float HeadingAbove(std::size_t k) const;

    std::vector<LevelStanding> levels;
    std::vector<Ref<Object>> rowObjects;
    struct Heading {
        std::size_t firstRow = 0;
        Ref<Object> object;
    };
    std::vector<Heading> headings;  // in the list's order
    Ref<Object> hiddenScreen;
    ListScroll scrolling;
    PointerTrack pointer;
    Vec2 pressAt;
    RowFocus focus;
    float messageLeft = 0;  // seconds the message still shows
    bool closing = false;
};

}  // namespace qv
