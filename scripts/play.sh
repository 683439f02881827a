#!/usr/bin/env bash
# Plays Quorvel: installs what is missing, builds the release build and starts the game with the
# arguments given (for instance `--headless --frames 120 --dump state.json`).
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

bash "$QUORVEL_ROOT/scripts/setup.sh" || die "setting up the machine (scripts/setup.sh)"

# Built in a subshell so that the game itself starts in the caller's folder and relative paths
# among its arguments mean what the caller meant.
(
    cd "$QUORVEL_ROOT"
    run_quietly "configuring release" build/logs/configure-release.log cmake --preset release
    run_quietly "building release" build/logs/build-release.log \
        cmake --build --preset release --parallel "$QUORVEL_JOBS"
)

# The frontends, in order of preference; the first one built is run.
games=("$QUORVEL_ROOT/build/presets-release/app/quorvel")
for game in "${games[@]}"; do
    if [[ -x $game ]]; then
        exec "$game" "$@"
    fi
done
echo "$QUORVEL_SCRIPT: the game is not built yet (no ${games[*]#"$QUORVEL_ROOT/"})." >&2
exit 1
