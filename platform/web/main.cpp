// The browser build's entry: reads the packaged content, then runs the game on the page's
// animation frames (js/frame_loop.js). A content file that is refused shows its message on the
// page instead of a blank screen.
#include <emscripten.h>

#include <string>

#include "platform/web/test_hook.h"
#include "platform/web/web_game.h"
#include "session/game_content.h"

// The page's side, in js/page.js and js/frame_loop.js.
extern "C" {
void qv_page_show_error(const char* message);
void qv_loop_start();
}

namespace {

// The folder the content is read from (js/content_files.js).
const char* const kContentDir = "/data";

// The game lasts as long as the page: made once and never destroyed, so that no destructor for
// it and all it holds is downloaded.
qv::WebGame* game = nullptr;

}  // namespace

// One frame, run by js/frame_loop.js; answers as WebGame::Frame.
extern "C" EMSCRIPTEN_KEEPALIVE int qv_frame(double nowMs, int woken) {
    return game ? game->Frame(nowMs, woken != 0) : qv::WebGame::kStopped;
}

int main() {
    std::string error;
    auto buildList = qv::LoadGameContent(kContentDir, error);
    if (!buildList) {
        qv_page_show_error(error.c_str());
        return 1;
    }
    game = new qv::WebGame(std::move(*buildList));
    qv::SetTestHookGame(game);
    qv_loop_start();
    // The runtime stays when main returns (the build never exits it): the page's loop and events
    // run the game from here.
    return 0;
}
