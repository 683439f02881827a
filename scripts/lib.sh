# shellcheck shell=bash
# Shared by the scripts in this folder: the repository root, the job count and clear failures.
# Sourced, not run.

QUORVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# A job count given in the environment is kept (a machine shared with other work); else every core.
QUORVEL_JOBS=${QUORVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
export QUORVEL_ROOT QUORVEL_JOBS

# The script's name, for its messages.
QUORVEL_SCRIPT=$(basename "$0")

die() {
    echo "$QUORVEL_SCRIPT: FAILED: $*" >&2
    exit 1
}

[[ $QUORVEL_JOBS =~ ^[1-9][0-9]*$ ]] || die "QUORVEL_JOBS must be a whole number above 0, not \"$QUORVEL_JOBS\""

step() {
    echo "==> $*"
}

# Runs a command with its output kept in a log file; shows the log only when the command fails.
run_quietly() {
    local what=$1 log=$2
    shift 2
    mkdir -p "$(dirname "$log")"
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        die "$what (log: $log)"
    fi
}

# Ninja's "[done/total]" lines, passed through to stdout (the log) and counted on stderr: on one
# line of a terminal, else a line each tenth of the way, so that a long build is never silent.
build_progress() {
    local line tenth=-1 tty=0 shown=0 finished total=0 percent
    [[ -t 2 ]] && tty=1
    while IFS= read -r line; do
        printf '%s\n' "$line"
        [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
        # CMake's own re-run, before the build, counts its steps apart.
        ((BASH_REMATCH[2] != total)) && tenth=-1
        finished=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
        percent=$((100 * finished / total))
        shown=1
        if ((tty)); then
            printf '\r    %d of %d steps (%d%%)' "$finished" "$total" "$percent" >&2
        elif ((percent / 10 > tenth)); then
            tenth=$((percent / 10))
            printf '    %d of %d steps (%d%%)\n' "$finished" "$total" "$percent" >&2
        fi
    done
    if ((tty && shown)); then printf '\n' >&2; fi
    return 0
}

# A build (cmake --build ...) with its output kept in a log file and its progress shown; the log
# is shown when it fails.
run_build() {
    local what=$1 log=$2
    shift 2
    mkdir -p "$(dirname "$log")"
    step "$what (log: $log)" >&2
    if ! "$@" 2>&1 | build_progress >"$log"; then
        cat "$log" >&2
        die "$what (log: $log)"
    fi
}

# A script's own arguments when it takes none: --help prints `usage`, anything else is refused with
# it, before the script does anything.
takes_no_arguments() {
    local usage=$1
    shift
    (($# == 0)) && return 0
    case $1 in
        -h | --help) echo "$usage"; exit 0 ;;
    esac
    echo "$QUORVEL_SCRIPT: unknown argument '$1'" >&2
    echo "$usage" >&2
    exit 2
}
