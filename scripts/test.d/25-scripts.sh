#!/usr/bin/env bash
# The documented scripts, run from a fresh clone as the README writes them: their options refused
# or answered before anything is built, a taken port told before the build, the tools built and
# linked onto a PATH, the runner's refusals through play.sh, and the browser build measured with
# nothing set up beforehand.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../lib.sh"

site=$QUORVEL_ROOT/build/presets-web/site
[[ -f $site/quorvel.wasm ]] || die "no browser build in $site: build the web preset first"

work=$(mktemp -d)
holder=''
cleanup() {
    [[ -n $holder ]] && kill "$holder" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

git clone -q "$QUORVEL_ROOT" "$work/clone" || die "cloning the repository"
cd "$work/clone"

# Runs a script; its status must be `status` and its output (both streams) must hold `says`.
expect() {
    local what=$1 status=$2 says=$3
    shift 3
    local got=0
    "$@" >"$work/out" 2>&1 || got=$?
    ((got == status)) || { cat "$work/out" >&2; die "$what: exit status $got, not $status"; }
    grep -qF -- "$says" "$work/out" || { cat "$work/out" >&2; die "$what: no \"$says\" in what it said"; }
}

step "options of the scripts, from a fresh clone"
for script in web-serve build-tools measure fuzz screenshots setup test check_layers; do
    bash "scripts/$script.sh" --help >"$work/out" 2>&1 || { cat "$work/out" >&2; die "$script.sh --help failed"; }
    grep -qi "usage" "$work/out" || die "$script.sh --help shows no usage"
    expect "$script.sh --no-such-option" 2 "--no-such-option" bash "scripts/$script.sh" --no-such-option
done
expect "web-serve.sh --help" 0 "usage: bash scripts/web-serve.sh" bash scripts/web-serve.sh --help
expect "web-serve.sh --port abc" 2 "--port takes a port number from 1 to 65535, not 'abc'" bash scripts/web-serve.sh --port abc
grep -qF "usage: bash scripts/web-serve.sh" "$work/out" || die "web-serve.sh --port abc shows no usage of its own"
expect "web-serve.sh --port 0" 2 "from 1 to 65535" bash scripts/web-serve.sh --port 0
expect "web-serve.sh --verbose" 2 "unknown argument '--verbose'" bash scripts/web-serve.sh --verbose
expect "build-tools.sh --frobnicate" 2 "unknown argument '--frobnicate'" bash scripts/build-tools.sh --frobnicate
expect "measure.sh --loads x" 2 "--loads takes a whole number" bash scripts/measure.sh --loads x
expect "fuzz.sh --seconds x" 2 "--seconds takes a whole number" bash scripts/fuzz.sh --seconds x
[[ ! -e build/presets-web ]] || die "a refused command line started a build"

step "a taken port, told before the build"
node -e 'require("net").createServer().listen(0, "127.0.0.1", function () { console.log(this.address().port); })' \
    >"$work/port" &
holder=$!
for _ in $(seq 100); do [[ -s $work/port ]] && break; sleep 0.05; done
taken=$(<"$work/port")
expect "web-serve.sh on a taken port" 1 "cannot serve on port $taken: it is in use" bash scripts/web-serve.sh --port "$taken"
[[ ! -e build/presets-web ]] || die "web-serve.sh built before finding its port taken"

step "every program the README names, built and on a PATH"
bash scripts/build-tools.sh --bin "$work/bin" >"$work/tools" 2>"$work/tools.err" ||
    { cat "$work/tools.err" >&2; die "build-tools.sh"; }
grep -q "of .* steps (100%)" "$work/tools.err" || die "build-tools.sh showed no progress: $(cat "$work/tools.err")"
for program in quorvel quorvel-level quorvel-services; do
    grep -q "^$program: $work/clone/build/presets-release/" "$work/tools" || die "build-tools.sh does not say where $program is"
done
PATH=$work/bin:$PATH quorvel-level help | grep -q "Usage: quorvel-level" || die "quorvel-level is not on the PATH"

step "the runner's refusals through play.sh"
expect "play.sh --level 999" 1 "--level 999: the levels are 3 to" bash scripts/play.sh --headless --frames 1 --store "$work/s" --level 999
expect "play.sh --level 0" 1 "--level 0: the levels are 3 to" bash scripts/play.sh --headless --frames 1 --store "$work/s" --level 0
expect "play.sh --input nofile.txt" 1 "the input file nofile.txt cannot be opened: No such file or directory" \
    bash scripts/play.sh --headless --input nofile.txt
expect "play.sh --size 1x1" 2 "from 270x480" bash scripts/play.sh --size 1x1

step "measure.sh sets up what it needs"
[[ ! -e web/node_modules ]] || die "the clone has web/node_modules already"
expect "measure.sh --site" 0 "" bash scripts/measure.sh --site "$site" --loads 1
