#!/usr/bin/env bash
# The server's load benchmark on loopback, on SQLite and on PostgreSQL (a cluster of its own, as
# durable as a default one): CLIENTS clients posting valid and forged scores and reading boards for
# SECONDS seconds (at most 200,000 requests) against the release build; then the same load with
# the server killed (SIGKILL) halfway and started again, checking that every score answered 200 is
# on the board; then the cost of one replay (Google Benchmark). Not part of the test command.
#
#   bash services/bench/load.sh [SECONDS (10)] [CLIENTS (32)]
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
# shellcheck source=services/bench/bench_setup.sh
source "$QUORVEL_ROOT/services/bench/bench_setup.sh"

seconds=${1:-10}
clients=${2:-32}
build_release_bench quorvel_services_bench

make_services_work
start_postgres

load_on() {
    local db=$1
    start_checked_server "$release/quorvel-services" "$db" 0 || die "the server did not start on $db"
    "$release/bench/quorvel_services_load" --port "$kill_check_port" --clients "$clients" --seconds "$seconds" ||
        die "the load on $db had unexpected answers"
    kill -TERM "$kill_check_pid"
    wait "$kill_check_pid" || die "the server did not stop cleanly"
    kill_check_pid=
}

createdb=("$(pg_bin)/createdb" -h "$PG_FOLDER" -U "$PG_USER")
step "load on SQLite"
load_on "sqlite:$work/load.sqlite"
step "load on PostgreSQL"
"${createdb[@]}" load
load_on "postgresql:///load?host=$PG_FOLDER&user=$PG_USER"
step "load with a SIGKILL halfway, on SQLite"
kill_check "$release/quorvel-services" "$release/bench/quorvel_services_load" "sqlite:$work/kill.sqlite" "$seconds" "$clients"
step "load with a SIGKILL halfway, on PostgreSQL"
"${createdb[@]}" kill
kill_check "$release/quorvel-services" "$release/bench/quorvel_services_load" \
    "postgresql:///kill?host=$PG_FOLDER&user=$PG_USER" "$seconds" "$clients"
step "the cost of proving one score"
"$release/bench/quorvel_services_bench"
