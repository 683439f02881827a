# shellcheck shell=bash
# The server killed with SIGKILL in the middle of a load, and started again on the same port:
# every score it answered 200 must still be on the board (the load client checks, see
# services/bench/load_run.h). Sourced, not run; needs lib.sh's die.
#
#   kill_check SERVER LOAD DB SECONDS CLIENTS   prints the load client's report; fails with it

kill_check_pid=
kill_check_port=

# Starts SERVER on PORT (0: a free one) with DB; sets kill_check_pid and kill_check_port.
start_checked_server() {
    local server=$1 db=$2 port=$3 out
    out=$(mktemp)
    "$server" --listen "127.0.0.1:$port" --content "$QUORVEL_ROOT/data" --db "$db" --rate 1e9 --burst 1e9 \
        --signup-rate 1e9 --signup-burst 1e9 \
        --threads "${KILL_CHECK_THREADS:-16}" >"$out" 2>>"$out.err" &
    kill_check_pid=$!
    local waited
    for ((waited = 0; waited < 100; waited++)); do
        grep -q '^listening on ' "$out" && break
        kill -0 "$kill_check_pid" 2>/dev/null || break
        sleep 0.1
    done
    local line
    line=$(grep '^listening on ' "$out" || true)
    rm -f "$out"
    [[ -n $line ]] || { cat "$out.err" >&2; rm -f "$out.err"; return 1; }
    rm -f "$out.err"
    kill_check_port=${line##*:}
}

# A scratch folder in $work, and the server, the cluster and the folder gone on exit however the
# script ends.
make_services_work() {
    work=$(mktemp -d)
    trap 'stop_checked_server; stop_postgres; rm -rf "$work"' EXIT
}

stop_checked_server() {
    [[ -n $kill_check_pid ]] || return 0
    kill -KILL "$kill_check_pid" 2>/dev/null || true
    wait "$kill_check_pid" 2>/dev/null || true
    kill_check_pid=
}

kill_check() {
    local server=$1 load=$2 db=$3 seconds=$4 clients=$5 port report status=0
    start_checked_server "$server" "$db" 0 || die "the server did not start on $db"
    port=$kill_check_port
    report=$(mktemp)
    "$load" --port "$port" --clients "$clients" --seconds "$seconds" --check >"$report" 2>&1 &
    local load_pid=$!
    sleep "$(awk -v s="$seconds" 'BEGIN { print s / 2 }')"
    kill -KILL "$kill_check_pid"
    wait "$kill_check_pid" 2>/dev/null || true
    # The same port again (the clients are sending to it); it may take a moment to be free.
    local tries
    for ((tries = 0; tries < 50; tries++)); do
        start_checked_server "$server" "$db" "$port" && break
        sleep 0.1
    done
    ((tries < 50)) || die "the server did not start again on port $port"
    wait "$load_pid" || status=$?
    cat "$report"
    rm -f "$report"
    # A clean stop this time: SIGTERM, and exit status 0.
    kill -TERM "$kill_check_pid"
    local stopped=0
    wait "$kill_check_pid" || stopped=$?
    kill_check_pid=
    ((status == 0)) || die "after a SIGKILL mid-load, not every score answered 200 was on the board ($db)"
    ((stopped == 0)) || die "the server did not stop cleanly on SIGTERM (status $stopped)"
}
