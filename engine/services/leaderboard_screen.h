// The leaderboard screen a game-services client of our own shows over the game: a card with the
// board's rows, the player's own row marked, and a line of note under them. It takes the frame's
// input while it shows, as a platform's screen over the game would, and closes on a tap that began
// over it, a click, or the Escape key.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace qv {

class Object;
class World;
struct Input;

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

class LeaderboardScreen {
public:
    // The top rows shown, and under them at most this many around the player's own (two above,
    // the player's, two below). Rows beyond are not shown.
    static constexpr std::size_t kMostRows = 10;
    static constexpr std::size_t kAroundRows = 5;
    // Names longer than this are cut with an ellipsis; a long name that is kept is drawn smaller
    // so that it stays on its row, clear of the score.
    static constexpr std::size_t kLongestName = 24;

    void Bind(World& world) { world_ = &world; }
    // The card of `leaderboardId` is titled `title` from now on; untitled, it says "Leaderboard".
    void Name(const std::string& leaderboardId, const std::string& title);

    // Shows `view`. Showing the board already on screen again redraws it in place (a fresh answer
    // from a server), keeping the touch that is held over it.
    void Show(const LeaderboardView& view);
    void Close();
    // The leaderboard on screen, if any.
    std::optional<std::string> Shown() const;
    // Lines of text the screen shows now, top to bottom; tests and the dump read them.
    std::vector<std::string> Lines() const;

    // Call before every frame: while the screen shows it takes the frame's input and answers true.
    bool TakeInput(Input& input);

private:
    void Draw(const LeaderboardView& view);

    World* world_ = nullptr;
    struct OnScreen {
        std::string leaderboardId;
        Ref<Object> root;
        std::vector<std::string> lines;
        bool sawRelease = false;  // the pointer was up once since the screen opened
        bool pressed = false;     // a press that began over the screen is held
    };
    std::optional<OnScreen> shown_;
    std::map<std::string, std::string> titles_;
};

// `name` cut to `most` characters (UTF-8 sequences, never split), with "..." when it was longer.
std::string ShortenedName(const std::string& name, std::size_t most);

}  // namespace qv
