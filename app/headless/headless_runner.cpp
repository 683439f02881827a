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
#include "engine/atomic_file.h"
#include "engine/file_store.h"
#include "game/progress/game_status_storage.h"

namespace qv {
namespace {

std::optional<InputScript> ReadInput(const std::string& path, std::string& error) {
    if (path.empty()) return InputScript{};
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {  // opens, and reads as an empty script
        error = "the input file " + path + " is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input file " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), path, error);
}

void WarnPastTheEnd(const std::string& where, int frame, int frames, std::ostream& err) {
    err << "quorvel: " << where << ": frame " << frame << " is past the last frame (" << frames
        << " frames are run)\n";
}

// One line for all the input events that never run, however many: the first of them names its place.
void WarnEventsPastTheEnd(const std::string& inputPath, const InputScript& script, int frames, std::ostream& err) {
    const InputEvent* first = nullptr;
    int count = 0;
    for (const InputEvent& event : script.events)
        if (event.frame >= frames) {
            if (!first || event.line < first->line) first = &event;
            ++count;
        }
    if (!first) return;
    const std::string where = inputPath + ":" + std::to_string(first->line);
    if (count == 1) return WarnPastTheEnd(where, first->frame, frames, err);
    err << "quorvel: " << where << ": frame " << first->frame << " and " << count - 1
        << (count == 2 ? " more event are" : " more events are") << " past the last frame (" << frames
        << " frames are run)\n";
}

// Takes the pictures asked for each frame as the run goes; remembers the first failure.
class Screenshots {
public:
    Screenshots(const std::vector<ScreenshotRequest>& requests, const FrameShooter& shooter)
        : requests_(requests), shooter_(shooter) {}

    bool AfterFrame(World& world, int frame) {
        for (const ScreenshotRequest& shot : requests_)
            if (shot.frame == frame && !shooter_(world, shot.path, error_)) {
                error_ = "screenshot " + shot.path + ": " + error_;
                return false;
            }
        return true;
    }
    const std::string& error() const { return error_; }

private:
    const std::vector<ScreenshotRequest>& requests_;
    const FrameShooter& shooter_;
    std::string error_;
};

// The first picture asked for a frame after `lastFrame`, which a run that quit early never took.
const ScreenshotRequest* FirstAfter(const std::vector<ScreenshotRequest>& shots, int lastFrame) {
    for (const ScreenshotRequest& shot : shots)
        if (shot.frame > lastFrame) return &shot;
    return nullptr;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& err, const FrameShooter& shooter) {
    std::string error;
    auto fail = [&err](const std::string& message) {
        err << "quorvel: " << message << "\n";
        return 1;
    };

    if (!options.screenshots.empty() && !shooter) return fail("this build cannot draw screenshots");
    auto buildList = LoadGameContent(FindContentDir(options.contentDir), error);
    if (!buildList) return fail(error);
    const auto script = ReadInput(options.inputPath, error);
    if (!script) return fail(error);
    WarnEventsPastTheEnd(options.inputPath, *script, options.frames, err);
    for (const ScreenshotRequest& shot : options.screenshots)
        if (!CanBeWritten(shot.path, "screenshot", error)) return fail(error);

    const std::string storePath = StorePathFor(options.storePath, error);
    if (storePath.empty()) return fail(error);
    if (!options.dumpPath.empty() && !CanBeWritten(options.dumpPath, "dump", error)) return fail(error);
    FileStore store(storePath);  // says itself, on stderr, when it had to set an unreadable file aside

    HeadlessGame game(std::move(*buildList), store, options.width, options.height);
    game.services().failSignIn = options.failSignIn;
    game.services().failScoreReport = options.failScoreReport;
    if (options.level) GameStatusStorage::SetInt(GameStatusStorage::LastPlayedPuzzleKey, *options.level);
    Screenshots shots(options.screenshots, shooter);
    game.Run(*script, options.frames, options.frameTime,
             [&](int frame) { return shots.AfterFrame(game.world(), frame); });
    if (!shots.error().empty()) return fail(shots.error());
    if (!game.world().failure().empty()) return fail(game.world().failure());
    if (const ScreenshotRequest* missed = FirstAfter(options.screenshots, game.framesRun() - 1))
        return fail("screenshot " + missed->path + ": the game quit in frame " + std::to_string(game.framesRun() - 1) +
                    ", before frame " + std::to_string(missed->frame));

    if (!options.dumpPath.empty() && !WriteFileAtomically(options.dumpPath, game.Dump().dump(2) + "\n", error))
        return fail(options.dumpPath + ": " + error);
    return 0;
}

}  // namespace qv
