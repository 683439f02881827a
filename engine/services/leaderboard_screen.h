// What the leaderboard screen of a game-services client of our own shows: the board's rows, the
// player's own row marked, and a line of note under them. The client keeps it; the game draws it
// as a page over the screen, which takes the input while it shows and closes it on a tap or the
// Escape key, as a platform's screen over the game would.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct LeaderboardRow {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t score = 0;
    bool own = false;  // the player's own entry
};

struct LeaderboardView {
    std::string leaderboardId;
    // Best first. A row whose rank does not follow the one above it is set apart by a gap.
    std::vector<LeaderboardRow> rows;
    std::vector<std::string> notes;           // short lines under the rows; two are shown at most
    std::string emptyText = "No scores yet";  // in place of the rows when there are none
};

// A row as it is drawn: after a gap when its rank does not follow the one above it.
struct ShownRow {
    LeaderboardRow row;
    bool afterGap = false;
};

class LeaderboardScreen {
public:
    // The top rows shown, and under them at most this many around the player's own (two above,
    // the player's, two below). Rows beyond are not shown.
    static constexpr std::size_t kMostRows = 10;
    static constexpr std::size_t kAroundRows = 5;
    static constexpr std::size_t kMostNotes = 2;
    // Names longer than this are cut with an ellipsis; a long name that is kept is drawn smaller
    // so that it stays on its row, clear of the score.
    static constexpr std::size_t kLongestName = 24;
    static constexpr const char* kCloseHint = "Tap to close";

    // The card of `leaderboardId` is titled `title` from now on; untitled, it says "Leaderboard".
    void Name(const std::string& leaderboardId, const std::string& title);

    // Shows `view`. Showing the board already on screen again redraws it in place (a fresh answer
    // from a server): the page stays, with the touch held over it.
    void Show(const LeaderboardView& view);
    void Close();
    // The leaderboard on screen, if any.
    std::optional<std::string> Shown() const;
    // What shows, while something does: null otherwise.
    const LeaderboardView* View() const { return shown_ ? &*shown_ : nullptr; }
    // Counts every Show, so that the page drawing it knows when to draw again.
    unsigned Revision() const { return revision_; }
    // The card's title and the line under it.
    std::string Title() const;
    std::string Subtitle() const;
    // The rows drawn, top to bottom.
    std::vector<ShownRow> Rows() const;
    // Lines of text the screen shows now, top to bottom; tests and the dump read them.
    std::vector<std::string> Lines() const;

private:
    std::optional<LeaderboardView> shown_;
    std::map<std::string, std::string> titles_;
    unsigned revision_ = 0;
};

// `name` cut to `most` characters (UTF-8 sequences, never split), with "..." when it was longer.
std::string ShortenedName(const std::string& name, std::size_t most);
// The name a row is known by: the player's own row without a name is "You".
std::string RowName(const LeaderboardRow& row);

}  // namespace qv
