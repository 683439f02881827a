#!/usr/bin/env bash
# Builds and runs every test: installs what is missing, then the unit and end-to-end tests in the
# debug and the sanitizer builds, the browser build, and the extra steps in scripts/test.d/.
# Stops at the first failure with a line saying what failed.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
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

# ctest's list of passing tests is long: keep it in the log, show failures and the summary.
test_preset() {
    local preset=$1
    local log=build/logs/ctest-$preset.log status=0
    step "test $preset"
    ctest --preset "$preset" --parallel "$QUORVEL_JOBS" >"$log" 2>&1 || status=$?
    grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$log" | grep -v -E '^ *Start +[0-9]+:' || true
    ((status == 0)) || die "tests of $preset (log: $log)"
    summary+=("$preset: $(grep -E 'tests passed' "$log")")
}

# Before anything is built: every include points down the layers (docs/architecture.md).
step "layers"
bash scripts/check_layers.sh || die "an include points up a layer (scripts/check_layers.sh)"
summary+=("layers: every include points down")

bash scripts/setup.sh || die "setting up the machine (scripts/setup.sh)"

for preset in debug asan; do
    build_preset "$preset"
    test_preset "$preset"
done

build_preset web
summary+=("web: built")

# The release preset runs the same tests as debug: building all its targets is the check.
build_preset release
summary+=("release: built")

# Extra steps (browser tests and the like): every executable file in scripts/test.d/, in name
# order, run from the repository root with QUORVEL_ROOT and QUORVEL_JOBS set. A step that fails
# stops the run.
for extra in scripts/test.d/*; do
    [[ -f $extra && -x $extra ]] || continue
    step "extra step $(basename "$extra")"
    "$extra" || die "extra step $extra"
    summary+=("$(basename "$extra"): passed")
done

echo
echo "All tests passed in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s:"
printf '  %s\n' "${summary[@]}"
