// The levels of a content folder by leaderboard, each read with the game's level-file reader and
// started by the board model's seed rule, so that the start the server replays from is the start
// the game shows, without the game's scene or its drawing.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/level_file/level_file.h"
#include "services/levels/level_board.h"

namespace qv::services {

class DailyLevels;

// A leaderboard looked up for a score or for a read: its level, or the status and words of a refusal.
struct LeaderboardLookup {
    std::shared_ptr<const LevelBoard> level;
    int status = 0;  // when there is no level: 404 unknown, 422 a day not open
    std::string why;
};

class LevelCatalog {
public:
    // Every level of `contentDir`/build_list.json that names a leaderboard. nullopt with `error`
    // on one line when a file is missing or refused, or two different boards share a leaderboard.
    static std::optional<LevelCatalog> Load(const std::string& contentDir, std::string& error);

    // A level of the build list; never a day's puzzle.
    const LevelBoard* Find(const std::string& leaderboard) const;
    // A level of the build list, or the puzzle of the day a daily id names (made by the game's
    // daily rule, no file needed). A score is taken for a day only while it is open (daily_date.h);
    // a board may be read for any day that has begun somewhere.
    LeaderboardLookup ForScore(const std::string& leaderboard, std::chrono::system_clock::time_point now) const;
    LeaderboardLookup ForBoard(const std::string& leaderboard, std::chrono::system_clock::time_point now) const;
    std::size_t size() const { return levels_.size(); }
    const std::map<std::string, LevelBoard>& levels() const { return levels_; }

private:
    LeaderboardLookup Lookup(const std::string& leaderboard, std::chrono::system_clock::time_point now, bool score) const;

    std::map<std::string, LevelBoard> levels_;
    // Shared by copies of the catalog: the days made so far, behind a lock of their own.
    std::shared_ptr<DailyLevels> daily_;
};

// The level's start as the game deals it, on the server's grids; `file` names it in messages.
LevelBoard BoardOfLevel(const LevelFile& level, const std::string& file);

}  // namespace qv::services
