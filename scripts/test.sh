#!/usr/bin/env bash
# Builds and runs every test: installs what is missing, then the unit and end-to-end tests in the
# debug and the sanitizer builds (side by side), the browser build, and the extra steps in
# scripts/test.d/. Stops at the first failure with a line saying what failed.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
takes_no_arguments "usage: bash scripts/test.sh  (builds and runs every test)" "$@"
cd "$QUORVEL_ROOT"

started=$SECONDS
summary=()

build_preset() {
    local preset=$1
    step "configure $preset"
    run_quietly "configuring $preset" "build/logs/configure-$preset.log" cmake --preset "$preset"
    step "build $preset"
    cmake --build --preset "$preset" --parallel "$QUORVEL_JOBS" || die "building $preset"
}

# Configures, builds and tests a preset with `jobs` jobs, its output only in its logs, so that two
# can run at once. Exits 1 when it could not be configured, 2 built, 3 when a test failed or left
# something behind (a file in the temp folder, a program running).
build_and_test_quietly() {
    local preset=$1 jobs=$2
    mkdir -p build/logs
    cmake --preset "$preset" >"build/logs/configure-$preset.log" 2>&1 || return 1
    cmake --build --preset "$preset" --parallel "$jobs" >"build/logs/build-$preset.log" 2>&1 || return 2
    run_leaving_nothing_behind ctest --preset "$preset" --parallel "$jobs" >"build/logs/ctest-$preset.log" 2>&1 || return 3
}

# What a preset run by build_and_test_quietly did, under its name: the end of the log that failed,
# else ctest's failures and summary (its list of passing tests is long: that stays in the log).
report_preset() {
    local preset=$1 status=$2
    local what log
    case $status in
        0 | 3) what="tests of $preset" log=build/logs/ctest-$preset.log ;;
        1) what="configuring $preset" log=build/logs/configure-$preset.log ;;
        *) what="building $preset" log=build/logs/build-$preset.log ;;
    esac
    step "$preset: $( ((status == 0)) && echo "built and tested" || echo "FAILED $what")"
    if ((status == 0 || status == 3)); then
        grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$log" | grep -v -E '^ *Start +[0-9]+:' || true
    else
        tail -n 60 "$log"
    fi
    if ((status == 0)); then
        summary+=("$preset: $(grep -E 'tests passed' "$log")")
    else
        failed+=("$what (log: $log)")
    fi
}

# Before anything is built: every include points down the layers (docs/architecture.md).
step "layers"
bash scripts/check_layers.sh || die "an include points up a layer (scripts/check_layers.sh)"
summary+=("layers: every include points down")

bash scripts/setup.sh || die "setting up the machine (scripts/setup.sh)"

# The debug and the sanitizer builds and their tests side by side, sharing the cores: each may use
# every job, so the cores that one leaves idle (configuring, linking, its slowest tests, done
# first) go to the other. A fixed half each was slower than one after the other: the sanitizer
# build is about twice the work, and the debug build's half sat idle once it was done.
step "build and test debug and asan side by side ($QUORVEL_JOBS jobs each), logs in build/logs/"
build_and_test_quietly debug "$QUORVEL_JOBS" &
debug_pid=$!
build_and_test_quietly asan "$QUORVEL_JOBS" &
asan_pid=$!
failed=()
debug_status=0 asan_status=0
wait "$debug_pid" || debug_status=$?
wait "$asan_pid" || asan_status=$?
report_preset debug "$debug_status"
report_preset asan "$asan_status"
if ((${#failed[@]} > 0)); then
    printf -v what '%s, ' "${failed[@]}"
    die "${what%, }"
fi

build_preset web
summary+=("web: built")

# The release preset runs the same tests as debug: building all its targets is the check.
build_preset release
summary+=("release: built")

# Extra steps (browser tests and the like): every executable file in scripts/test.d/, in name
# order, run from the repository root with QUORVEL_ROOT and QUORVEL_JOBS set. A step that fails,
# or leaves something behind (a file in the temp folder, a program running), stops the run.
for extra in scripts/test.d/*; do
    [[ -f $extra && -x $extra ]] || continue
    step "extra step $(basename "$extra")"
    run_leaving_nothing_behind "$extra" || die "extra step $extra"
    summary+=("$(basename "$extra"): passed")
done

echo
echo "All tests passed in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s:"
printf '  %s\n' "${summary[@]}"
