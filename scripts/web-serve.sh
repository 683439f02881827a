#!/usr/bin/env bash
# Plays Quorvel in a browser: installs what is missing, builds the browser build (the web preset)
# and serves it on this machine, printing the address to open on a desktop or a phone.
#   scripts/web-serve.sh [--port N] [--lan]
# --lan serves on the local network too (there, without HTTPS, the game plays online only).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

bash "$QUORVEL_ROOT/scripts/setup.sh" || die "setting up the machine (scripts/setup.sh)"

cd "$QUORVEL_ROOT"
run_quietly "configuring web" build/logs/configure-web.log cmake --preset web
run_quietly "building web" build/logs/build-web.log cmake --build --preset web --parallel "$QUORVEL_JOBS"

exec node web/tools/serve.mjs build/presets-web/site "$@"
