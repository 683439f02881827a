# shellcheck shell=bash
# A throwaway PostgreSQL cluster for the server's tests and benchmarks: made with Debian's initdb
# in a temp folder, listening only on a unix socket in that folder (no TCP at all), run as a user
# that is not root (PostgreSQL refuses root: as root, `nobody` runs it), and stopped by
# stop_postgres, which the caller puts in its EXIT trap. Sourced, not run.
#
#   start_postgres [fast]   sets PG_FOLDER (the socket's folder), PG_USER and PG_URL; "fast"
#                           turns fsync off (tests); without it the cluster is as durable as a
#                           default one (benchmarks)

PG_FOLDER= PG_USER=quorvel PG_URL=
pg_as_owner=()

pg_bin() {
    local bin
    bin=$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin -type d 2>/dev/null | sort -V | tail -n 1)
    [[ -x $bin/initdb && -x $bin/pg_ctl ]] || die "no PostgreSQL server (initdb, pg_ctl): scripts/setup.sh installs postgresql"
    echo "$bin"
}

start_postgres() {
    # pg_ctl hands the options to a shell: the folder's name (from mktemp) has no spaces.
    local bin options="-c listen_addresses='' -c max_connections=200"
    bin=$(pg_bin)
    PG_FOLDER=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-pg-XXXXXX")
    if ((EUID == 0)); then
        chown nobody "$PG_FOLDER"
        pg_as_owner=(runuser -u nobody --)
    fi
    if [[ ${1:-} == fast ]]; then options+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"; fi
    # From the folder itself: the owner may not be allowed into the caller's.
    (cd "$PG_FOLDER" && "${pg_as_owner[@]}" "$bin/initdb" -D "$PG_FOLDER/data" -U "$PG_USER" --auth=trust -E UTF8 \
        --no-sync >"$PG_FOLDER/initdb.log" 2>&1) || {
        cat "$PG_FOLDER/initdb.log" >&2
        die "initdb failed"
    }
    (cd "$PG_FOLDER" && "${pg_as_owner[@]}" "$bin/pg_ctl" -D "$PG_FOLDER/data" -l "$PG_FOLDER/server.log" -w -t 60 \
        -o "$options -c unix_socket_directories=$PG_FOLDER" start >/dev/null) || {
        cat "$PG_FOLDER/server.log" >&2
        die "the PostgreSQL cluster did not start"
    }
    PG_URL="postgresql:///postgres?host=$PG_FOLDER&user=$PG_USER"
}

stop_postgres() {
    [[ -n $PG_FOLDER && -d $PG_FOLDER ]] || return 0
    if [[ -f $PG_FOLDER/data/postmaster.pid ]]; then
        (cd "$PG_FOLDER" && "${pg_as_owner[@]}" "$(pg_bin)/pg_ctl" -D "$PG_FOLDER/data" -m fast -w stop \
            >/dev/null 2>&1) || true
    fi
    rm -rf "$PG_FOLDER"
    PG_FOLDER=
}
