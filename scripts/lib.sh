# shellcheck shell=bash
# Shared by the scripts in this folder: the repository root, the job count and clear failures.
# Sourced, not run.

QUORVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# A job count given by the caller (a shared machine) is kept.
QUORVEL_JOBS=${QUORVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
export QUORVEL_ROOT QUORVEL_JOBS

# The script's name, for its messages.
QUORVEL_SCRIPT=$(basename "$0")

die() {
    echo "$QUORVEL_SCRIPT: FAILED: $*" >&2
    exit 1
}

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
