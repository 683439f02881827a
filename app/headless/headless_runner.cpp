#include "app/headless/headless_runner.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/headless/game_content.h"
#include "app/headless/headless_game.h"
#include "app/headless/input_script.h"
#include "app/headless/state_dump.h"
#include "app/headless/user_data.h"
#include "engine/file_store.h"
#include "game/progress/game_status_storage.h"

namespace qv {
namespace {

std::optional<InputScript> ReadInput(const std::string& path, std::string& error) {
    if (path.empty()) return InputScript{};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input file " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), path, error);
}

// Refuses before the run a file whose folder is missing, rather than failing after the last frame.
bool FolderExists(const std::string& file, const char* what, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
    error = std::string("the folder of the ") + what + " " + file + " does not exist";
    return false;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& err) {
    std::string error;
    auto fail = [&err](const std::string& message) {
        err << "quorvel: " << message << "\n";
        return 1;
    };

    const std::string contentDir = options.contentDir.empty() ? std::string(QUORVEL_DATA_DIR) : options.contentDir;
    auto buildList = LoadGameContent(contentDir, error);
    if (!buildList) return fail(error);
    const auto script = ReadInput(options.inputPath, error);
    if (!script) return fail(error);
    for (const InputEvent& event : script->events)
        if (event.frame >= options.frames)
            err << "quorvel: " << options.inputPath << ":" << event.line << ": frame " << event.frame
                << " is past the last frame (" << options.frames << " frames are run)\n";

    std::string storePath = options.storePath;
    if (storePath.empty() && (storePath = DefaultStorePath(error)).empty()) return fail(error);
    if (!FolderExists(storePath, "store", error)) return fail(error);
    if (!options.dumpPath.empty() && !FolderExists(options.dumpPath, "dump", error)) return fail(error);
    FileStore store(storePath);
    if (!store.warning().empty()) err << "quorvel: " << store.warning() << "\n";

    HeadlessGame game(std::move(*buildList), store, options.width, options.height);
    game.services().failSignIn = options.failSignIn;
    game.services().failScoreReport = options.failScoreReport;
    if (options.level) GameStatusStorage::SetInt(GameStatusStorage::LastPlayedPuzzleKey, *options.level);
    game.Run(*script, options.frames, options.frameTime);

    if (!options.dumpPath.empty() && !WriteFileAtomically(options.dumpPath, game.Dump().dump(2) + "\n", error))
        return fail(error);
    return 0;
}

}  // namespace qv
