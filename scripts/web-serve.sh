#!/usr/bin/env bash
# Plays Quorvel in a browser: installs what is missing, builds the browser build (the web preset)
# and serves it on this machine, printing the address to open on a desktop or a phone.
#   scripts/web-serve.sh [--port N] [--lan]
# --port N serves on port N (1 to 65535; 8080 when not given). --lan serves on the local network
# too (there, without HTTPS, the game plays online only).
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

usage() {
    echo "usage: bash scripts/web-serve.sh [--port N] [--lan]"
    sed -n '5,6p' "$0" | sed 's/^# \{0,1\}/  /'
}
refuse() {
    echo "$QUORVEL_SCRIPT: $*" >&2
    usage >&2
    exit 2
}

port=8080 lan=()
while (($#)); do
    case $1 in
        -h | --help) usage; exit 0 ;;
        --port) (($# >= 2)) || refuse "--port needs a number"; port=$2; shift 2 ;;
        --port=*) port=${1#--port=}; shift ;;
        --lan) lan=(--lan); shift ;;
        *) refuse "unknown argument '$1'" ;;
    esac
done
[[ $port =~ ^[0-9]+$ ]] && ((10#$port >= 1 && 10#$port <= 65535)) ||
    refuse "--port takes a port number from 1 to 65535, not '$port'"
port=$((10#$port))

# Asked before the build, which takes a while: a port another program holds is told at once.
port_taken() {
    node -e '
        const server = require("net").createServer();
        server.once("error", (e) => { console.error(e.code === "EADDRINUSE" ? "in use" : e.message); process.exit(1); });
        server.listen(Number(process.argv[1]), process.argv[2], () => server.close());
    ' "$port" "$([[ ${#lan[@]} -gt 0 ]] && echo 0.0.0.0 || echo 127.0.0.1)" 2>&1
}

bash "$QUORVEL_ROOT/scripts/setup.sh" || die "setting up the machine (scripts/setup.sh)"
if why=$(port_taken); [[ -n $why ]]; then
    die "cannot serve on port $port: it is $why (another program listens there); choose another with --port N"
fi

cd "$QUORVEL_ROOT"
run_quietly "configuring web" build/logs/configure-web.log cmake --preset web
run_build "building the browser build" build/logs/build-web.log cmake --build --preset web --parallel "$QUORVEL_JOBS"

exec node web/tools/serve.mjs build/presets-web/site --port "$port" "${lan[@]}"
