// The pages over the play screen (the menu, the level list, the settings page, the leaderboard,
// the end page, and any page added later). The page shown last is on top and takes the whole of each frame's input: touches,
// keys, the wheel and Escape alike. The screen hands the input to it before its own dispatch,
// which then does not run, so nothing beneath a page can answer while it shows, however many
// controls a page or the play screen gains.
#pragma once

#include <cstddef>
#include "engine/component.h"
#include "engine/input.h"
#include "game/screen/live_links.h"

namespace qv {

// What makes a component a page: it goes on the stack in its creation routine (Show) and leaves
// it when it closes; a page destroyed with its scene leaves it by itself.
class Page {
public:
    // Called once a frame while this page is on top, with all of the frame's input.
    virtual void TakeInput(Input& input) = 0;
    // Whether a click at `screen` (screen pixels, as the input gives them) would act on something
    // of this page: for the desktop's pointer, which shows a hand there.
    virtual bool Clickable(Vec2 screen) const = 0;
    // Whether a touch still held when this page closes was the page's, and so does nothing on the
    // screen until it is lifted.
    virtual bool KeepsHeldTouch() const { return true; }

protected:
    ~Page() = default;
};

class PageStack {
public:
    void Push(Component& component, Page& page) { pages_.Add(component, &page); }
    void Remove(const Component& component) { pages_.Remove(component); }
    // The page on top, or null when the play screen shows. A page whose object is hidden (the
    // menu while closed) is passed over.
    Page* Top();
    std::size_t size() { return pages_.size(); }

private:
    LiveLinks pages_;
};

// The stack of the running screen, or null before the screen has started.
PageStack* ScreenPages();
// Puts the page on the screen's stack, on top; nothing without a screen.
void ShowPage(Component& component, Page& page);
// Takes the page off the screen's stack.
void ClosePage(const Component& component);

}  // namespace qv
