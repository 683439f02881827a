// The levels of a content folder by leaderboard, each read with the game's level-file reader and
// started by the board model's seed rule, so that the start the server replays from is the start
// the game shows, without the game's scene or its drawing.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "services/levels/level_board.h"

namespace qv::services {

class LevelCatalog {
public:
    // Every level of `contentDir`/build_list.json that names a leaderboard. nullopt with `error`
    // on one line when a file is missing or refused, or two different boards share a leaderboard.
    static std::optional<LevelCatalog> Load(const std::string& contentDir, std::string& error);

    const LevelBoard* Find(const std::string& leaderboard) const;
    std::size_t size() const { return levels_.size(); }
    const std::map<std::string, LevelBoard>& levels() const { return levels_; }

private:
    std::map<std::string, LevelBoard> levels_;
};

}  // namespace qv::services
