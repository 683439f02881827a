#!/usr/bin/env bash
# The server's throughput against its aims, on loopback against the release build, on SQLite and on
# PostgreSQL (a cluster of its own, as durable as a default one): for boards of 1,000 and 100,000
# players (one shipped level's board filled first), CLIENTS clients (200) sending only valid scores,
# then only board reads (the top 10 and the rows around the client's player), SECONDS seconds (10)
# each. Not part of the test command: filling 100,000 players takes a while.
#
#   bash services/bench/scale.sh [SECONDS (10)] [CLIENTS (200)] [SIZES ("1000 100000")] [DATABASES ("sqlite postgresql")]
#
#   SCALE_RUNS (3): the scores and the reads measured that many times on each filled board, each
#   run printed, so that a median can be taken on a shared machine
#   SCALE_SERVER: another build of the server to measure (an older one, to compare), with this
#   load client
#   KILL_CHECK_THREADS (16): the server's --threads, the requests it works on at once and its
#   database connections
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
# shellcheck source=services/bench/bench_setup.sh
source "$QUORVEL_ROOT/services/bench/bench_setup.sh"

seconds=${1:-10}
clients=${2:-200}
sizes=${3:-1000 100000}
databases=${4:-sqlite postgresql}
runs=${SCALE_RUNS:-3}
build_release_bench
server=${SCALE_SERVER:-$release/quorvel-services}

make_services_work
start_postgres

# One database, one board size: the board filled, then the scores, then the reads.
scale_on() {
    local db=$1 size=$2 load=("$release/bench/quorvel_services_load" --clients "$clients" --levels 1 --no-daily --seconds "$seconds"
        --max-requests 100000000)
    start_checked_server "$server" "$db" 0 || die "the server did not start on $db"
    "${load[@]}" --port "$kill_check_port" --board-size "$size" --scores-only --max-requests 0 >/dev/null ||
        die "filling the board on $db"
    local run
    for ((run = 1; run <= runs; run++)); do
        echo "run $run of $runs (load average $(cut -d' ' -f1-3 /proc/loadavg))"
        "${load[@]}" --port "$kill_check_port" --scores-only | grep -E '^(submissions|[0-9]+ clients)'
        "${load[@]}" --port "$kill_check_port" --reads-only --around-first "$size" | grep -E '^board reads'
    done
    kill -TERM "$kill_check_pid"
    wait "$kill_check_pid" || die "the server did not stop cleanly"
    kill_check_pid=
}

for size in $sizes; do
    for database in $databases; do
        step "$database, $size players on the board"
        case $database in
            sqlite) scale_on "sqlite:$work/scale-$size.sqlite" "$size" ;;
            postgresql)
                "$(pg_bin)/createdb" -h "$PG_FOLDER" -U "$PG_USER" "scale$size"
                scale_on "postgresql:///scale$size?host=$PG_FOLDER&user=$PG_USER" "$size"
                ;;
            *) die "unknown database $database (sqlite, postgresql)" ;;
        esac
    done
done
