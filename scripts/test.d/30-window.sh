#!/usr/bin/env bash
# The game in a real window: the debug build's quorvel on an X server of its own (Xvfb) through
# SDL's x11 driver, a test store and content, a mouse click on the board's only square, then an
# arrow, Space, Z, Shift+Z and the Escape key sent as real X input (xdotool, XTEST); the dump
# written on exit must show the two moves. Then the game again, its window resized and moved, and
# once more: it must come back where it was left.
# Every wait is on the game's own state, which SIGUSR1 makes it dump while it runs.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../lib.sh"
cd "$QUORVEL_ROOT"

game=${QUORVEL_WINDOW_GAME:-build/presets-debug/app/quorvel}
[[ -x $game ]] || die "no game at $game: build the debug preset first"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || die "no $tool on PATH: scripts/setup.sh installs it"
done

work=$(mktemp -d)
xvfb_pid='' game_pid=''
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The game's own scenes and the end-to-end tests' levels: build index 4 is a 2 x 2 board.
mkdir -p "$work/content/scenes" "$work/content/levels"
cp data/scenes/main.json data/scenes/end.json "$work/content/scenes/"
cp tests/e2e/levels/first.json tests/e2e/levels/no_leaderboard.json "$work/content/levels/"
cat >"$work/content/build_list.json" <<'JSON'
{"scenes": ["scenes/main.json", "", "scenes/end.json", "levels/first.json", "levels/no_leaderboard.json"]}
JSON

# Xvfb picks a free display and writes its number when it is ready to take clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; die "Xvfb did not start"; }
    sleep 0.05
done
[[ -s $work/display ]] || die "Xvfb gave no display number"
DISPLAY=:$(tr -d '[:space:]' <"$work/display")
export DISPLAY

width=540 height=960
SDL_VIDEODRIVER=x11 "$game" --content "$work/content" --store "$work/progress.store" --level 4 \
    --size "${width}x$height" --dump "$work/dump.json" 2>"$work/game.log" &
game_pid=$!

# Asks the running game for its dump until the JavaScript condition on `state` holds (60 s at
# most), then leaves no dump behind.
wait_for_state() {
    local what=$1 condition=$2
    node - "$game_pid" "$work/dump.json" "$condition" <<'JS' || { cat "$work/game.log" >&2; die "waiting for $what"; }
const fs = require("fs");
const [pid, file, condition] = process.argv.slice(2);
const holds = new Function("state", `return (${condition});`);
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
(async () => {
  let state = null;
  for (const deadline = Date.now() + 60000; Date.now() < deadline; await pause(50)) {
    fs.rmSync(file, {force: true});
    process.kill(Number(pid), "SIGUSR1");  // throws once the game is gone
    for (let k = 0; k < 200 && !fs.existsSync(file); ++k) await pause(10);
    if (!fs.existsSync(file)) continue;
    state = JSON.parse(fs.readFileSync(file, "utf8"));  // written whole through a rename
    if (holds(state)) return fs.rmSync(file, {force: true});
  }
  console.error(`timed out; the last state: ${JSON.stringify(state)}`);
  process.exit(1);
})();
JS
}

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvel$' | head -n 1) ||
    { cat "$work/game.log" >&2; die "the game's window did not appear"; }
xdotool windowfocus --sync "$window"
# Moves are refused while the level's dots fly in.
wait_for_state "the level's dots at rest" 'state.level === 4 && state.board !== null && state.board.playerCanMove'

# The only square's touch point, the board's centre, stands 2.5 % of the height below the screen's
# centre: the camera fit raises the camera by a twentieth of its half-height.
xdotool mousemove --window "$window" $((width / 2)) $((height * 525 / 1000)) click 1
wait_for_state "the click's move" 'state.board.playerMovesNumber === 1 && state.board.playerCanMove'
# The keyboard: an arrow shows the cursor on the only square, Space turns it, Z undoes that turn
# and Shift+Z makes it again.
xdotool key Right
wait_for_state "the keyboard's cursor" 'JSON.stringify(state.keyboardCursor) === "[0,0]"'
xdotool key space
wait_for_state "the turn by Space" 'state.board.playerMovesNumber === 2 && state.board.playerCanMove'
xdotool key z
wait_for_state "the undo by Z" 'state.board.playerMovesNumber === 1 && state.board.redoList.length === 1 && state.board.playerCanMove'
xdotool key shift+z
wait_for_state "the redo by Shift+Z" 'state.board.playerMovesNumber === 2 && state.board.playerCanMove'
xdotool key Escape  # quits: the menu is closed
for _ in $(seq 400); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$game_pid" 2>/dev/null && die "the game did not quit on Escape"
status=0
wait "$game_pid" || status=$?
game_pid=''
((status == 0)) || { cat "$work/game.log" >&2; die "the game exited with status $status"; }

[[ -f $work/dump.json ]] || die "the game wrote no dump on exit"
# Read with node, which the browser build brings (scripts/setup.sh).
node - "$work/dump.json" <<'JS' || die "the dump does not show two moves on the board and a quit"
const state = JSON.parse(require("fs").readFileSync(process.argv[2], "utf8"));
const board = state.board || {};
console.log(`level ${state.level}, moves ${board.playerMovesNumber}, movesList ${JSON.stringify(board.movesList)}, quit ${state.quit}`);
process.exit(state.level === 4 && JSON.stringify(board.movesList) === "[[0,0],[0,0]]" && state.quit ? 0 : 1);
JS
echo "the window took a click and keys and played the moves"

# The window comes back where, and as large as, it was left: without --size the kept place wins.
# (Full screen needs a window manager, which this X server has not: F11 and Alt+Enter are the
# input collector's tests'.)
start_again() {
    SDL_VIDEODRIVER=x11 "$game" --content "$work/content" --store "$work/progress.store" --level 4 \
        --dump "$work/dump.json" 2>"$work/game.log" &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvel$' | head -n 1) ||
        { cat "$work/game.log" >&2; die "the game's window did not appear again"; }
    wait_for_state "the level again" 'state.level === 4'
}
quit_again() {
    xdotool windowfocus --sync "$window"
    xdotool key Escape
    local status=0
    wait "$game_pid" || status=$?
    game_pid=''
    ((status == 0)) || { cat "$work/game.log" >&2; die "the game exited with status $status"; }
}
geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }

start_again
xdotool windowsize --sync "$window" 600 900
xdotool windowmove --sync "$window" 100 50

left=$(geometry)
quit_again
start_again
again=$(geometry)
[[ $again == "$left" ]] || die "the window came back at $again, not where it was left ($left)"
quit_again
echo "the window came back where it was left"
