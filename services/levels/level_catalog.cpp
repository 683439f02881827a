/*
 * Turns the scenes of a build list into a map from leaderboard name to starting grids. Load reads
 * the list, then for each scene BoardsOfScene builds a short-lived world and BoardOf copies the
 * dots of its boards out of it, so nothing in the map points back into a world. One error string
 * is passed down through these steps, and the load gives up at the first text found in it. Lookups
 * afterwards only read the finished map.
 */
#include "services/levels/level_catalog.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "content/json_text.h"
#include "content/text_file.h"

#include "content/build_list.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/progress/game_status_storage.h"
#include "session/game_content.h"

namespace qv::services {

namespace {

constexpr float kFrame = 1.0f / 60;

// Shifting by one keeps 0 free for a hole: a dot whose MyColor has the value 0 gets code 1, and a
// null dot gets 0.
std::uint8_t CodeOf(const Dot* dot) { return dot ? static_cast<std::uint8_t>(1 + static_cast<int>(dot->MyColor)) : 0; }

// The board's grids right after its creation routine shuffled it, as the game starts the level.
LevelBoard BoardOf(const PuzzleMaker& board, const std::string& file) {
    // Both grids have the board's size, so the one walk over the cells of start fills both.
    LevelBoard level{board.leaderboard, file, ColorGrid(board.Width, board.Height, 0), ColorGrid(board.Width, board.Height, 0)};
    level.start.ForEachCell([&](int i, int j) {
        level.start.set(i, j, CodeOf(board.ShuffledDotAt(i, j)));
        level.squares.set(i, j, CodeOf(board.SquareDotAt(i, j)));
    });
    return level;
}

// The boards of one scene, made in a world that is not playing: the board's creation routine
// shuffles from the level's seed (or searches for it) exactly as in play, without the screen.
std::vector<LevelBoard> BoardsOfScene(const std::vector<SceneFactory>& scenes, int index, const std::string& file,
                                      std::string& error) {
    // The store and its binding are declared before the world and so are destroyed after it; the
    // world is given a pointer to the store.
    MemoryStore store;
    GameStatusStorage::Binding binding(store);
    World world(WorldSettings{.playing = false, .store = &store});
    world.SetBuildList(scenes);
    world.LoadSceneAdditive(index);
    world.Step(kFrame);
    std::vector<LevelBoard> boards;
    if (!world.failure().empty()) {
        error = world.failure();
        return boards;
    }
    // A board without a leaderboard is passed over, so an empty result with no error is a normal
    // answer for a scene.
    for (const PuzzleMaker* board : world.FindAllActive<PuzzleMaker>())
        if (!board->leaderboard.empty()) boards.push_back(BoardOf(*board, file));
    return boards;
}

// The files of the build list by build index, for messages; the list itself was read and checked.
std::vector<std::string> SceneFiles(const std::filesystem::path& list) {
    std::vector<std::string> files;
    std::string text, error;
    // An unreadable list leaves the result empty, which does no harm: Load then names the scenes
    // by number. An entry that is not a string still takes a place, as "", to keep the positions
    // equal to the build indexes.
    const Json json = ReadTextFile(list, text, error) ? ParseJson(text).value : Json();
    if (json.is_object() && json.contains("scenes") && json["scenes"].is_array())
        for (const Json& file : json["scenes"]) files.push_back(file.is_string() ? file.get<std::string>() : "");
    return files;
}

}  // namespace

// The caller passes `error` empty: a text already in it would be taken for a failure of the first
// scene.
std::optional<LevelCatalog> LevelCatalog::Load(const std::string& contentDir, std::string& error) {
    const std::filesystem::path list = std::filesystem::path(contentDir) / "build_list.json";
    BuildListLoad load = LoadBuildList(list, GameComponents(), SceneReading::AllNow);
    if (!load.ok()) {
        error = load.error;
        return std::nullopt;
    }
    const std::vector<std::string> files = SceneFiles(list);
    LevelCatalog catalog;
    for (int index = 0; index < static_cast<int>(load.scenes.size()); ++index) {
        const auto k = static_cast<std::size_t>(index);
        const std::string file = k < files.size() && !files[k].empty() ? files[k] : "scene " + std::to_string(index);
        for (LevelBoard& level : BoardsOfScene(load.scenes, index, file, error)) {
            // An existing entry is left as it is. A second board with the same leaderboard is
            // accepted when both of its grids equal the first one's, and the entry keeps the first
            // file's name.
            auto [at, added] = catalog.levels_.try_emplace(level.leaderboard, level);
            if (!added && !(at->second.start == level.start && at->second.squares == level.squares)) {
                error = file + ": leaderboard \"" + level.leaderboard + "\" is also the board of " + at->second.file +
                        ", which starts differently";
                return std::nullopt;
            }
        }
        // A scene that failed gave no boards, so the loop above did nothing and its error is seen
        // here.
        if (!error.empty()) return std::nullopt;
    }
    return catalog;
}

// Null for an unknown leaderboard. The pointer leads into the map, so it must not outlive the
// catalog.
const LevelBoard* LevelCatalog::Find(const std::string& leaderboard) const {
    auto found = levels_.find(leaderboard);
    return found == levels_.end() ? nullptr : &found->second;
}

}  // namespace qv::services
