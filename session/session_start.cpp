/*
 * Takes a run from its options to a playing game and, at the end, to its dump. Open checks the
 * paths and opens the store, Start builds the session on that store, and WriteDump reads the
 * session's state. LoadSessionContent stands apart and supplies the scenes for Start, refusing a
 * level outside them.
 */
#include "session/session_start.h"

#include "engine/atomic_file.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/puzzle_load_manager.h"
#include "session/game_content.h"
#include "session/user_data.h"

namespace qv {

SessionStart::SessionStart(const SessionOptions& options, const std::string& storePath)
    : options_(options), store_(storePath) {}

std::unique_ptr<SessionStart> SessionStart::Open(const SessionOptions& options, std::string& error) {
    const std::string storePath = StorePathFor(options.storePath, error);
    if (storePath.empty()) return nullptr;
    // Tried now, so that a bad path ends the run before it is played rather than after.
    if (!options.dumpPath.empty() && !CanBeWritten(options.dumpPath, "dump", error)) return nullptr;
    // The constructor is private, out of make_unique's reach.
    return std::unique_ptr<SessionStart>(new SessionStart(options, storePath));
}

GameSession& SessionStart::Start(std::vector<SceneFactory> scenes, int width, int height,
                                 std::unique_ptr<ServicesTransport> transport) {
    OnlineServicesSetup online;
    // Both are needed: a server without a transport, or the reverse, leaves `online` empty.
    if (options_.services && transport) online = {*options_.services, std::move(transport)};
    // The session uses store_, which is declared before game_ and so outlives it.
    game_ = std::make_unique<GameSession>(std::move(scenes), store_, width, height, std::move(online));
    game_->services().failSignIn = options_.failSignIn;
    game_->services().failScoreReport = options_.failScoreReport;
    if (options_.level) {
        // This goes into the store as the last level played, replacing the one recorded there.
        GameStatusStorage::SetInt(GameStatusStorage::LastPlayedPuzzleKey, *options_.level);
        // The level asked for, not the day's puzzle a store may have had on screen.
        GameStatusStorage::setString(GameStatusStorage::DailyInPlayKey, "");
    }
    return *game_;
}

bool SessionStart::WriteDump(std::string& error) {
    if (options_.dumpPath.empty() || !game_) return true;
    if (WriteFileAtomically(options_.dumpPath, game_->Dump().dump(2) + "\n", error)) return true;
    error = options_.dumpPath + ": " + error;
    return false;
}

std::optional<std::vector<SceneFactory>> LoadSessionContent(const SessionOptions& options, std::string& error) {
    const auto contentDir = FindContentDir(options.contentDir);
    auto scenes = LoadGameContent(contentDir, error);
    if (!scenes || !options.level) return scenes;
    // A level the build list does not hold would start the game on another one, unasked.
    const int first = PuzzleLoadManager::MinLevelId, last = static_cast<int>(scenes->size()) - 1;
    if (*options.level >= first && *options.level <= last) return scenes;
    error = "--level " + std::to_string(*options.level) + ": " +
            (last < first ? "the build list holds no level"
                          : "the levels are " + std::to_string(first) + " to " + std::to_string(last)) +
            " (build indices of " + contentDir + "/build_list.json" + ", 3 the first level)";
    return std::nullopt;
}

}  // namespace qv
