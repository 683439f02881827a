#!/usr/bin/env bash
# Plays Quorvel: installs what is missing, builds the game in the release build and opens its
# window, with the arguments given (for instance `--level 5`, or `--headless --frames 120 --dump
# state.json` to run it without a window).
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

release=$QUORVEL_ROOT/build/presets-release
# The game's programs, in order of preference, by where the release build puts them. The first
# one the build knows is built and run.
games=(app/quorvel)

bash "$QUORVEL_ROOT/scripts/setup.sh" || die "setting up the machine (scripts/setup.sh)"

(cd "$QUORVEL_ROOT" &&
    run_quietly "configuring release" build/logs/configure-release.log cmake --preset release)

known=$(ninja -C "$release" -t targets all | cut -d: -f1)
for game in "${games[@]}"; do
    grep -qxF "$game" <<<"$known" && break
    game=
done
[[ -n $game ]] || {
    echo "$QUORVEL_SCRIPT: the game is not built yet: the build has none of ${games[*]}." >&2
    exit 1
}

# Only the game is built, so that a broken test or tool elsewhere cannot keep anyone from playing.
(cd "$QUORVEL_ROOT" && run_build "building the game ($game, release)" build/logs/build-release.log \
    cmake --build --preset release --parallel "$QUORVEL_JOBS" --target "$game")
# Run from the caller's folder, so that relative paths among the arguments mean what they meant.
exec "$release/$game" "$@"
