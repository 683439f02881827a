// What the page's test hook (window.quorvel) asks of the running game: the same state dump as the
// headless runner's --dump, and where a board point or a UI element is on the page, so that
// browser tests can tap them.
#pragma once

namespace qv {

class WebGame;

void SetTestHookGame(WebGame* game);

}  // namespace qv
