#include "app/window/window_game.h"

#include <SDL.h>

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <ostream>

#include "app/window/window_place.h"
#include "game/feedback/synth.h"
#include "game/screen/ui_manager.h"
#include "platform/net/http_transport.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/window.h"
#include "session/session_start.h"

namespace qv {
namespace {

bool Given(const ParsedCommandLine& parsed, const char* name) {
    return std::find(parsed.given.begin(), parsed.given.end(), name) != parsed.given.end();
}

WindowOptions WindowOptionsFor(const ParsedCommandLine& parsed) {
    WindowOptions window;
    if (Given(parsed, "--size")) {
        window.width = parsed.options.width;
        window.height = parsed.options.height;
    }
    window.minWidth = kMinWindowWidth;
    window.minHeight = kMinWindowHeight;
    if (Given(parsed, "--frames")) window.maxFrames = std::max(1, parsed.options.frames);
    return window;
}

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The display the environment names, which SDL could not reach: the player knows it by its name,
// not by the drivers SDL tried.
std::string UnreachableDisplay() {
    std::string names;
    if (const char* x = Env("DISPLAY")) names = std::string("cannot open display ") + x;
    if (const char* wayland = Env("WAYLAND_DISPLAY"))
        names += (names.empty() ? "" : ", nor ") + std::string("the Wayland display ") + wayland;
    return names;
}

// SDL falls back to drawing into memory when it finds no display; a window nobody sees is no use,
// so that counts as no display unless SDL_VIDEODRIVER asked for it.
std::string NoDisplayReason() {
    if (Env("SDL_VIDEODRIVER")) return {};
    if (!Env("DISPLAY") && !Env("WAYLAND_DISPLAY")) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return UnreachableDisplay();
    return {};
}

// With --dump, SIGUSR1 asks the running game for its state: the dump is written before the next
// frame, so that a test can wait on the game without closing it.
volatile std::sig_atomic_t dumpAsked = 0;

extern "C" void AskForDump(int) { dumpAsked = 1; }

void TakeDumpRequests() {
    struct sigaction action {};
    action.sa_handler = AskForDump;
    action.sa_flags = SA_RESTART;  // SDL's and the renderer's calls go on undisturbed
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace

int RunWindowGame(const ParsedCommandLine& parsed, std::ostream& err) {
    const HeadlessOptions& options = parsed.options;
    for (const std::string& name : parsed.given)
        if (IsHeadlessOnlyOption(name)) {
            err << "quorvel: " << name << " needs --headless\n";
            return 2;
        }
    auto fail = [&err](const std::string& message) {
        err << "quorvel: " << message << "\n";
        return 1;
    };
    // The content is read on a thread of its own while SDL opens the display, the window and its
    // renderer, which take about as long: the first frame comes sooner.
    std::string contentError;
    auto content = std::async(std::launch::async, [&options, &contentError] {
        return LoadSessionContent(options, contentError);
    });
    // Asked first, so that a machine without a display hears so before anything else happens.
    std::string noDisplay = NoDisplayReason();
    std::optional<SdlSession> video;
    if (noDisplay.empty()) {
        video.emplace(SDL_INIT_VIDEO);
        noDisplay = video->ok() ? NoDisplayReason() : Env("SDL_VIDEODRIVER") ? video->error() : UnreachableDisplay();
    }
    if (!noDisplay.empty())
        return fail("no display to open a window on (" + noDisplay + "); quorvel --headless runs the game without one");

    std::string error;
    const auto session = SessionStart::Open(options, error);
    if (!session) return fail(error);

    WindowOptions window = WindowOptionsFor(parsed);
    window.sounds = SynthesiseCue;
    // An asked size wins over the kept place; the place the window is left at is kept either way.
    if (!Given(parsed, "--size")) window.place = StoredWindowPlace(session->store());
    window.placeKept = [&](const WindowPlace& place) { KeepWindowPlace(session->store(), place); };
    window.clickable = [](World&, Vec2 pixel) { return UIManager::Instance && UIManager::Instance->Clickable(pixel); };
    auto makeWorld = [&]() -> World* {
        auto buildList = content.get();
        if (!buildList) {
            fail(contentError);
            return nullptr;
        }
        GameSession& game =
            session->Start(std::move(*buildList), window.width, window.height, HttpTransportFor(options.services));
        // SDL counts the touch screens once its video is up, as it is by now.
        game.SetTouchScreen(SDL_GetNumTouchDevices() > 0);
        game.world().feedback().canVibrate = false;  // a desktop's window has nothing to vibrate
        return &game.world();
    };
    auto writeDump = [&] { return session->WriteDump(error); };
    if (!options.dumpPath.empty()) TakeDumpRequests();
    window.beforeStep = [&](World&) {
        if (dumpAsked) {
            dumpAsked = 0;
            if (!writeDump()) fail(error);
        }
        session->game()->PrepareStep();
    };
    if (RunWindow(makeWorld, window) != 0) return 1;
    if (GameSession* game = session->game(); game && !game->world().failure().empty())
        return fail(game->world().failure());

    if (!writeDump()) return fail(error);
    return 0;
}

}  // namespace qv
