// quorvel: the game, in a window; `quorvel --headless ...` runs it without one (see the README).
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/headless_runner.h"
#include "app/headless/options.h"
#include "app/window/window_game.h"
#include "game/solver/background_search.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/screenshot.h"

namespace {

// The headless runner's pictures, drawn by the window's own renderer offscreen; one renderer
// serves every picture of a run, so its fonts load once.
qv::FrameShooter OffscreenShooter() {
    auto renderer = std::make_shared<std::unique_ptr<qv::OffscreenRenderer>>();
    return [renderer](qv::World& world, const std::string& path, std::string& error) {
        if (!*renderer) *renderer = std::make_unique<qv::OffscreenRenderer>();
        return (*renderer)->Draw(qv::BuildDrawList(world), error) && qv::WritePng(path, (*renderer)->Pixels(), error);
    };
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const qv::ParsedCommandLine parsed = qv::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "quorvel: " << parsed.error << "\n" << qv::CommandLineUsage();
        return 2;
    }
    if (parsed.help) {
        std::cout << qv::CommandLineUsage();
        return 0;
    }
    if (!parsed.headless) {
        qv::solver::BackgroundSearch::SetPollsWait(false);  // a window draws on while a hint is searched
        return qv::RunWindowGame(parsed, std::cerr);
    }
    return qv::RunHeadless(parsed.options, std::cerr, OffscreenShooter());
}
