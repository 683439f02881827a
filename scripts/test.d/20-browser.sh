#!/usr/bin/env bash
# The browser tests: the browser build (build/presets-web/site) played in Debian's Chromium as a
# phone, driven by playwright-core from web/package-lock.json. No browser is downloaded.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
cd "$QUORVEL_ROOT"

site=build/presets-web/site
[[ -f $site/quorvel.wasm && -f $site/sw.js ]] || die "no browser build in $site: build the web preset first"
command -v chromium >/dev/null || die "no chromium on PATH: scripts/setup.sh installs it"

run_quietly "installing the browser tests' packages (npm ci)" build/logs/npm-ci.log \
    npm ci --prefix web --no-audit --no-fund --ignore-scripts
# One test file at a time: each starts its own browser, and CI machines may have two cores.
cd web
node --test --test-concurrency=1 tests/ || die "browser tests"
