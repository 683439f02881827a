#!/usr/bin/env bash
# Starts the game services' server on this machine with the embedded database: installs what is
# missing, builds quorvel-services in the release build and runs it on 127.0.0.1:8080 (or the
# --listen given) with the game's own levels and an SQLite file in build/services/. Further
# arguments go to the server (docs/services.md); SIGTERM or Ctrl-C stops it.
#
#   --postgres   on a throwaway PostgreSQL cluster instead (services/tests/postgres_cluster.sh:
#                a temp folder, a unix socket only), stopped and removed with the server
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

release=$QUORVEL_ROOT/build/presets-release
bash "$QUORVEL_ROOT/scripts/setup.sh" || die "setting up the machine (scripts/setup.sh)"
(cd "$QUORVEL_ROOT" &&
    run_quietly "configuring release" build/logs/configure-release.log cmake --preset release &&
    run_quietly "building quorvel-services" build/logs/build-services.log \
        cmake --build --preset release --parallel "$QUORVEL_JOBS" --target quorvel-services)

mkdir -p "$QUORVEL_ROOT/build/services"
listen=(--listen 127.0.0.1:8080)
postgres=
args=()
for arg in "$@"; do
    [[ $arg == --listen ]] && listen=()
    if [[ $arg == --postgres ]]; then postgres=1; else args+=("$arg"); fi
done
if [[ -z $postgres ]]; then
    exec "$release/services/quorvel-services" "${listen[@]}" --content "$QUORVEL_ROOT/data" \
        --db "sqlite:$QUORVEL_ROOT/build/services/services.sqlite" "${args[@]}"
fi

# shellcheck source=services/tests/postgres_cluster.sh
source "$QUORVEL_ROOT/services/tests/postgres_cluster.sh"
start_postgres
# The server's status is no reason to keep the cluster: under `set -e` a failing wait (a server
# ended by Ctrl-C) would end the trap before the cluster is stopped and its folder removed.
server=
trap 'if [[ -n $server ]]; then kill -TERM "$server" 2>/dev/null || true; wait "$server" || true; fi; stop_postgres' EXIT
trap 'exit 0' TERM INT
echo "a throwaway PostgreSQL cluster: $PG_URL" >&2
"$release/services/quorvel-services" "${listen[@]}" --content "$QUORVEL_ROOT/data" --db "$PG_URL" "${args[@]}" &
server=$!
wait "$server"
