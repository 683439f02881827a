// The leaderboard page: the board a game-services client of our own shows (its title, its rows
// with the player's own marked, its notes), drawn from the client's LeaderboardScreen over the whole
// screen as the top page. It opens when the client shows a board (LeaderboardManager loads it),
// redraws when a fresh answer comes, and closes on a tap that begins over it once the touch that
// opened it is lifted, on a click, or on Escape. Its elements and their colour roles are in
// data/scenes/leaderboard.json; the rows are copies of its row template.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "game/screen/page_stack.h"

namespace qv {

class LeaderboardScreen;
struct ShownRow;

// What the screen asked of the pages' scene for the client's board.
struct LeaderboardAsk {
    unsigned revision = 0;  // the board's revision the page was asked for last
    bool waiting = false;   // asked, and no page came yet
};

class LeaderboardPage : public ComponentOf<LeaderboardPage>, public Page {
public:
    static constexpr int kPagesScene = 1;  // the pages' place in the build list; the root "Leaderboard"
    static Ref<LeaderboardPage> Instance;  // the page while it shows

    Ref<UIText> Title, Subtitle, Entry, Note0, Note1, CloseHint;
    Ref<Object> Rows, RowTemplate;  // a row: Mark (the player's own), Rank, Name, Score
    float RowStep = 64, GapStep = 36;

    // Loads the page when `world`'s client shows a board that no page shows, once for each time
    // the client shows one. Content with no such page shows none: the board is closed again, as
    // a board nobody sees must not stay open.
    static void Follow(World& world, LeaderboardAsk& ask);

    void OnCreate() override;
    void OnFrame() override;
    void TakeInput(Input& input) override;
    bool Clickable(Vec2 screen) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("Title", Title);
        visit("Subtitle", Subtitle);
        visit("Entry", Entry);
        visit("Note0", Note0);
        visit("Note1", Note1);
        visit("CloseHint", CloseHint);
        visit("Rows", Rows);
        visit("RowTemplate", RowTemplate);
        visit("RowStep", RowStep);
        visit("GapStep", GapStep);
    }

private:
    const LeaderboardScreen* Board() const;
    void Draw(const LeaderboardScreen& board);
    void DrawRow(const ShownRow& shown, float y);
    void Close();

    std::vector<Ref<Object>> rowObjects;
    unsigned drawn = 0;  // the board's revision on the page
    bool sawRelease = false;  // the pointer was up once since the page opened
    bool pressed = false;     // a press that began over the page is held
    bool closing = false;
};

}  // namespace qv
