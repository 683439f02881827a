#!/usr/bin/env bash
# Builds every program the README names in the release build: the game (quorvel), the level editor
# (quorvel-level) and the game services' server (quorvel-services), and says where each lands.
#   scripts/build-tools.sh [--bin DIR]
# --bin DIR also links each program into DIR (such as ~/.local/bin, when it is on the PATH), so
# that the README's bare commands run from anywhere.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

usage() {
    echo "usage: bash scripts/build-tools.sh [--bin DIR]"
    sed -n '5,6p' "$0" | sed 's/^# \{0,1\}/  /'
}
refuse() {
    echo "$QUORVEL_SCRIPT: $*" >&2
    usage >&2
    exit 2
}

bin=
while (($#)); do
    case $1 in
        -h | --help) usage; exit 0 ;;
        --bin) (($# >= 2)) && [[ -n $2 ]] || refuse "--bin needs a folder"; bin=$2; shift 2 ;;
        --bin=*) bin=${1#--bin=}; [[ -n $bin ]] || refuse "--bin needs a folder"; shift ;;
        *) refuse "unknown argument '$1'" ;;
    esac
done

# Each program, by the folder of the build it lands in.
programs=(app/quorvel tools/level_editor/quorvel-level services/quorvel-services)
release=$QUORVEL_ROOT/build/presets-release

bash "$QUORVEL_ROOT/scripts/setup.sh" || die "setting up the machine (scripts/setup.sh)"
cd "$QUORVEL_ROOT"
run_quietly "configuring release" build/logs/configure-release.log cmake --preset release
targets=()
for program in "${programs[@]}"; do targets+=(--target "$(basename "$program")"); done
run_build "building ${#programs[@]} programs (release)" build/logs/build-tools.log \
    cmake --build --preset release --parallel "$QUORVEL_JOBS" "${targets[@]}"

if [[ -n $bin ]]; then
    mkdir -p "$bin" || die "cannot make the folder $bin"
fi
for program in "${programs[@]}"; do
    path=$release/$program
    [[ -x $path ]] || die "the build made no $path"
    if [[ -n $bin ]]; then
        ln -sf "$path" "$bin/$(basename "$program")" || die "cannot link $path into $bin"
        echo "$(basename "$program"): $path (linked from $bin)"
    else
        echo "$(basename "$program"): $path"
    fi
done
if [[ -n $bin && ":$PATH:" != *":$(cd "$bin" && pwd):"* ]]; then
    echo "$QUORVEL_SCRIPT: $bin is not on the PATH: add it (export PATH=\"$bin:\$PATH\") to run the programs by name" >&2
fi
