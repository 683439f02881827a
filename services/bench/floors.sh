#!/usr/bin/env bash
# The floors beside the server's figures (docs/services.md), measured on this machine: SQLite's
# durable commits of 1, 32 and 256 rows (Google Benchmark), and Redis sorted sets made durable
# (`appendfsync always`), one ZADD and ZRANK a request from CLIENTS clients, on a throwaway Redis
# that listens only on a unix socket in a temp folder. Not part of the test command.
#
#   bash services/bench/floors.sh [CLIENTS (200)] [REQUESTS (200000)]
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
# shellcheck source=services/bench/bench_setup.sh
source "$QUORVEL_ROOT/services/bench/bench_setup.sh"

clients=${1:-200}
requests=${2:-200000}
if ! command -v redis-server >/dev/null || ! command -v redis-benchmark >/dev/null; then
    die "no redis-server or redis-benchmark: scripts/setup.sh installs redis-server"
fi
build_release_bench quorvel_sqlite_floor_bench

work=$(mktemp -d)
redis_pid=
trap '[[ -n $redis_pid ]] && kill "$redis_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

step "SQLite: durable commits of 1, 32 and 256 rows (load average $(cut -d' ' -f1-3 /proc/loadavg))"
TMPDIR=$work "$release/bench/quorvel_sqlite_floor_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

step "Redis, appendfsync always: ZADD and ZRANK a request, $clients clients (load average $(cut -d' ' -f1-3 /proc/loadavg))"
socket=$work/redis.sock
redis-server --port 0 --unixsocket "$socket" --dir "$work" --appendonly yes --appendfsync always --save '' \
    --daemonize no >"$work/redis.log" 2>&1 &
redis_pid=$!
for ((waited = 0; waited < 100; waited++)); do
    redis-cli -s "$socket" ping >/dev/null 2>&1 && break
    sleep 0.1
done
redis-cli -s "$socket" ping >/dev/null || { cat "$work/redis.log" >&2; die "redis did not start"; }
for run in 1 2 3; do
    redis-benchmark -s "$socket" -c "$clients" -n "$requests" -r 100000 -q \
        EVAL "redis.call('ZADD', KEYS[1], ARGV[1], ARGV[2]) return redis.call('ZRANK', KEYS[1], ARGV[2])" \
        1 board __rand_int__ player:__rand_int__ | tr '\r' '\n' | grep 'requests per second' | sed "s/^/run $run: /"
done
