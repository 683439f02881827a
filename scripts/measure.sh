#!/usr/bin/env bash
# Measures the browser build (web/tools/measure.mjs): installs what is missing, builds the browser
# build unless --site names one, installs the measuring packages (npm ci), then measures.
#   scripts/measure.sh [--site DIR] [--loads N] [--shots DIR] [--throttle]
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

usage() { echo "usage: bash scripts/measure.sh [--site DIR] [--loads N] [--shots DIR] [--throttle]"; }
refuse() {
    echo "$QUORVEL_SCRIPT: $*" >&2
    usage >&2
    exit 2
}

site='' args=()
while (($#)); do
    case $1 in
        -h | --help) usage; exit 0 ;;
        --site | --loads | --shots)
            (($# >= 2)) && [[ -n $2 ]] || refuse "$1 needs a value"
            value=$2
            [[ $1 == --loads && ! $value =~ ^[1-9][0-9]*$ ]] && refuse "--loads takes a whole number above 0, not '$value'"
            # Folders are the caller's: the measuring runs from the repository root.
            [[ $1 != --loads ]] && value=$(realpath -m -- "$value")
            [[ $1 == --site ]] && site=$value
            args+=("$1" "$value")
            shift 2
            ;;
        --throttle) args+=("$1"); shift ;;
        *) refuse "unknown argument '$1'" ;;
    esac
done

bash "$QUORVEL_ROOT/scripts/setup.sh" || die "setting up the machine (scripts/setup.sh)"
cd "$QUORVEL_ROOT"
if [[ -z $site ]]; then
    run_quietly "configuring web" build/logs/configure-web.log cmake --preset web
    run_build "building the browser build" build/logs/build-web.log cmake --build --preset web --parallel "$QUORVEL_JOBS"
    args+=(--site build/presets-web/site)
fi
run_quietly "installing the measuring packages (npm ci)" build/logs/npm-ci.log \
    npm ci --prefix web --no-audit --no-fund --ignore-scripts
exec node web/tools/measure.mjs "${args[@]}"
