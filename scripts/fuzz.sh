#!/usr/bin/env bash
# Fuzzes what the game reads from outside: builds the fuzz preset (clang's libFuzzer, ASan and
# UBSan) and runs each target for a while, all at once, starting from fuzz/corpus/TARGET and the
# inputs earlier runs found (kept in build/fuzz/corpus/TARGET). Fails if any target crashes, leaks,
# breaks one of its checks or stalls on an input; that input is kept in build/fuzz/crashes/.
#   scripts/fuzz.sh [--seconds N] [TARGET...]     targets: store input_script scene (default: all)
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$QUORVEL_ROOT"

usage() { echo "usage: bash scripts/fuzz.sh [--seconds N] [TARGET...]   targets: store input_script scene (default: all)"; }
refuse() {
    echo "$QUORVEL_SCRIPT: $*" >&2
    usage >&2
    exit 2
}

seconds=60
targets=()
while (($#)); do
    case $1 in
        --seconds) (($# >= 2)) || refuse "--seconds needs a number"; seconds=$2; shift 2 ;;
        --seconds=*) seconds=${1#--seconds=}; shift ;;
        -h | --help) usage; exit 0 ;;
        store | input_script | scene) targets+=("$1"); shift ;;
        *) refuse "unknown argument '$1'" ;;
    esac
done
[[ $seconds =~ ^[1-9][0-9]*$ ]] || refuse "--seconds takes a whole number of seconds, got '$seconds'"
((${#targets[@]})) || targets=(store input_script scene)

run_quietly "configuring fuzz" build/logs/configure-fuzz.log cmake --preset fuzz
run_build "building the fuzz targets" build/logs/build-fuzz.log cmake --build --preset fuzz --parallel "$QUORVEL_JOBS"

work=build/fuzz
mkdir -p "$work/crashes" build/logs
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# One target: new inputs go to the first folder, the seeds in the repository stay as they are.
fuzz_one() {
    local target=$1
    mkdir -p "$work/corpus/$target"
    "build/presets-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$work/crashes/$target-" "$work/corpus/$target" "fuzz/corpus/$target" \
        >"build/logs/fuzz-$target.log" 2>&1
}

step "fuzzing ${targets[*]} for $seconds s each"
declare -A pids
for target in "${targets[@]}"; do
    fuzz_one "$target" &
    pids[$target]=$!
done
failed=()
for target in "${targets[@]}"; do
    if ! wait "${pids[$target]}"; then
        failed+=("$target")
        grep -E -A 30 '^==[0-9]+==ERROR|runtime error|fuzz property broken|ALARM' "build/logs/fuzz-$target.log" | head -n 40 >&2
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/logs/fuzz-$target.log")
    echo "  $target: ${runs:-?} inputs tried (log: build/logs/fuzz-$target.log)"
done
((${#failed[@]} == 0)) || die "fuzzing found a fault in: ${failed[*]}; the input is in $work/crashes/ (replay: build/presets-fuzz/fuzz/fuzz_TARGET FILE)"
