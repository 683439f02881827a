#include "app/headless/headless_runner.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/headless/input_script.h"
#include "content/text_file.h"
#include "platform/net/http_transport.h"
#include "session/game_session.h"
#include "session/session_start.h"
#include "session/user_data.h"

namespace qv {
namespace {

// Longer than the transport's own timeouts: a server that does not answer shows as one that failed.
constexpr double kServicesWaitSeconds = 30;

std::optional<InputScript> ReadInput(const std::string& path, std::string& error) {
    if (path.empty()) return InputScript{};
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {  // opens, and reads as an empty script
        error = "the input file " + path + " is a folder";
        return std::nullopt;
    }
    std::string text, why;
    if (!ReadTextFile(path, text, why)) {
        error = "the input file " + path + " " + why;
        return std::nullopt;
    }
    return ParseInputScript(text, path, error);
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

// Steps `frames` frames (fewer when the game quits), applying the script's events; its frame
// numbers count from the first frame of the run. `afterFrame` is called with the number of each
// frame once it has run (the frame a window would draw then); returning false ends the run.
// Online, each frame first waits for the answers to what the frames before it asked the server,
// so that a replay sees every answer at the same frame on every run.
void RunScript(GameSession& game, const InputScript& script, int frames, float frameTime,
               const std::function<bool(int frame)>& afterFrame) {
    auto next = script.events.begin();
    std::vector<InputEvent> events;
    for (int frame = 0; frame < frames && !game.quit(); ++frame) {
        game.WaitForServices(kServicesWaitSeconds);
        events.clear();
        for (; next != script.events.end() && next->frame <= frame; ++next) events.push_back(*next);
        game.StepFrame(frameTime, events);
        if (!afterFrame(frame)) return;
    }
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
    auto buildList = LoadSessionContent(options, error);
    if (!buildList) return fail(error);
    const auto script = ReadInput(options.inputPath, error);
    if (!script) return fail(error);
    WarnEventsPastTheEnd(options.inputPath, *script, options.frames, err);
    for (const ScreenshotRequest& shot : options.screenshots)
        if (!CanBeWritten(shot.path, "screenshot", error)) return fail(error);

    const auto session = SessionStart::Open(options, error);
    if (!session) return fail(error);
    GameSession& game =
        session->Start(std::move(*buildList), options.width, options.height, HttpTransportFor(options.services));
    Screenshots shots(options.screenshots, shooter);
    RunScript(game, *script, options.frames, options.frameTime,
              [&](int frame) { return shots.AfterFrame(game.world(), frame); });
    if (!shots.error().empty()) return fail(shots.error());
    if (!game.world().failure().empty()) return fail(game.world().failure());
    if (const ScreenshotRequest* missed = FirstAfter(options.screenshots, game.framesRun() - 1))
        return fail("screenshot " + missed->path + ": the game quit in frame " + std::to_string(game.framesRun() - 1) +
                    ", before frame " + std::to_string(missed->frame));

    if (!session->WriteDump(error)) return fail(error);
    return 0;
}

}  // namespace qv
