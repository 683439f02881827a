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

# The processes still running with TMPDIR=`temp` in their environment.
processes_with_temp() {
    local environ pid
    while read -r environ; do
        pid=${environ#/proc/}
        echo "${pid%/environ}"
    done < <(grep -lszxF "TMPDIR=$1" /proc/[0-9]*/environ)
}

# Runs a command with a temp folder of its own (TMPDIR), which it must leave as it found it, empty,
# and with no process of its own still running: a test that leaves a file, a folder or a program
# behind fails the run, named with what it left (the programs are found by the TMPDIR they were
# given, given a moment to end, then killed). The folder of its own keeps other processes' files
# and programs out of the count. The command's status, or 1 when it succeeded but left something.
run_leaving_nothing_behind() {
    local temp status=0 left pids=() pid waited
    temp=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-test-temp.XXXXXX")
    # As open as the temp folder it stands for: a test may run a program as another user there.
    chmod 1777 "$temp"
    TMPDIR=$temp "$@" || status=$?
    for ((waited = 0; waited < 20; waited++)); do
        mapfile -t pids < <(processes_with_temp "$temp")
        ((${#pids[@]})) || break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do
        echo "$QUORVEL_SCRIPT: FAILED: $* left a program running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
        kill -KILL "$pid" 2>/dev/null || true
        ((status)) || status=1
    done
    left=$(find "$temp" -mindepth 1 -maxdepth 1 -printf '%f ')
    chmod -R u+rwX "$temp" 2>/dev/null || true
    rm -rf "$temp"
    if [[ -n $left ]]; then
        echo "$QUORVEL_SCRIPT: FAILED: $* left in the temp folder: ${left% }" >&2
        ((status)) || status=1
    fi
    return "$status"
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
