// The level entries of a build list: the scenes before the first level (the main scene, the pages,
// the end page) stay as they are; levels are added after the last one, or replace them all when
// that is asked for in so many words. A level's path is the build list's own: relative to the
// list's folder, as the game reads it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qv::editor {

enum class ListChange { Append, Replace };

// Every level must open in the editor, lie inside the build list's folder, appear once and have a
// leaderboard id no other level of the list has. Throws LevelError, leaving the list as it was,
// otherwise. Returns how many levels the list holds now.
std::size_t ChangeBuildListLevels(const std::filesystem::path& buildList, const std::vector<std::string>& levels,
                                  ListChange change);

// The leaderboard ids of the list's levels, each with the list's entry for its level.
std::map<std::string, std::string> BuildListLeaderboards(const std::filesystem::path& buildList);

// The game's own build list, which the editor was built beside.
std::filesystem::path GameBuildList();

// A warning when `id` is the leaderboard of a level of `buildList` other than `file` (or one of
// its name elsewhere, made again), else "".
std::string LeaderboardTaken(const std::filesystem::path& buildList, const std::string& id,
                             const std::filesystem::path& file);

}  // namespace qv::editor
