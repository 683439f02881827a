#!/usr/bin/env bash
# The game services' server on both its databases: its tests against a PostgreSQL cluster of this
# step's own (the SQLite ones run with the other unit tests), then, on each database, the server
# killed with SIGKILL in the middle of a load and started again: every score it answered 200 must
# still be on the board afterwards.
#
#   QUORVEL_SERVICES_LOAD_SECONDS (3), QUORVEL_SERVICES_LOAD_CLIENTS (8): the load of each kill
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../lib.sh"
# shellcheck source=services/tests/postgres_cluster.sh
source "$QUORVEL_ROOT/services/tests/postgres_cluster.sh"
# shellcheck source=services/tests/kill_check.sh
source "$QUORVEL_ROOT/services/tests/kill_check.sh"
cd "$QUORVEL_ROOT"

seconds=${QUORVEL_SERVICES_LOAD_SECONDS:-3}
clients=${QUORVEL_SERVICES_LOAD_CLIENTS:-8}

# The sanitizer build's tests when it is there (the PostgreSQL code under ASan too); the
# release build's server and load client, as a deployment runs them.
first_built() {
    local path
    for path in "$@"; do [[ -x $path ]] && { echo "$path"; return; }; done
    die "none of $* is built: build the debug or asan preset, and release"
}
tests=$(first_built build/presets-asan/services/tests/services_tests build/presets-debug/services/tests/services_tests)
server=$(first_built build/presets-release/services/quorvel-services build/presets-debug/services/quorvel-services)
load=$(first_built build/presets-release/services/bench/quorvel_services_load build/presets-debug/services/bench/quorvel_services_load)

make_services_work

step "a PostgreSQL cluster of this step's own"
start_postgres fast
step "the server's tests on PostgreSQL ($tests)"
QUORVEL_TEST_PG_HOST=$PG_FOLDER QUORVEL_TEST_PG_USER=$PG_USER ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
    "$tests" --gtest_filter='*postgresql*:DatabaseRestart.*' --gtest_brief=1 || die "the server's tests on PostgreSQL"

step "SIGKILL in the middle of a load, on SQLite"
kill_check "$server" "$load" "sqlite:$work/services.sqlite" "$seconds" "$clients"
step "SIGKILL in the middle of a load, on PostgreSQL"
"$(pg_bin)/createdb" -h "$PG_FOLDER" -U "$PG_USER" killcheck
kill_check "$server" "$load" "postgresql:///killcheck?host=$PG_FOLDER&user=$PG_USER" "$seconds" "$clients"
