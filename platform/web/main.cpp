// The browser build's entry: reads the packaged content, then runs the game on the page's
// animation frames. A content file that is refused shows its message on the page instead of a
// blank screen.
#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/web/test_hook.h"
#include "platform/web/web_game.h"
#include "session/game_content.h"

// The page's side, in js/page.js.
extern "C" void qv_page_show_error(const char* message);

namespace {

// The folder the content is packaged at (see CMakeLists.txt).
const char* const kContentDir = "/data";

std::unique_ptr<qv::WebGame> game;

void Frame() { game->Frame(emscripten_get_now()); }

}  // namespace

int main() {
    std::string error;
    auto buildList = qv::LoadGameContent(kContentDir, error);
    if (!buildList) {
        qv_page_show_error(error.c_str());
        return 1;
    }
    game = std::make_unique<qv::WebGame>(std::move(*buildList));
    qv::SetTestHookGame(game.get());
    emscripten_set_main_loop(Frame, 0, false);  // on requestAnimationFrame
    return 0;
}
