#!/usr/bin/env bash
# Installs what building, testing and playing Quorvel need on Debian 12, and only what is missing:
# when everything is there it changes nothing and takes well under a second.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
takes_no_arguments "usage: bash scripts/setup.sh  (installs the Debian packages the project needs)" "$@"

# The Debian packages the project needs: the one list. Add a package to the group it serves.
PACKAGES=(
    build-essential cmake ninja-build pkg-config       # compiler and build
    libgtest-dev libgmock-dev googletest               # unit and end-to-end tests
    libbenchmark-dev                                   # benchmarks
    libdragonbox-dev                                   # JSON files' numbers, in the shortest digits
    libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core      # the native window and its text
    xvfb xauth xdotool                                 # window tests on a machine with no display
    jq                                                 # the reliability step's reading of the game's dumps
    clang-14 libclang-rt-14-dev                        # fuzz targets (libFuzzer, scripts/fuzz.sh)
    emscripten nodejs npm chromium terser              # the browser build (its glue minified) and its tests
    zopfli                                             # the page's icons, packed (web/tools/make-icons.mjs)
    fonttools python3-brotli                           # the page's fonts, cut down (web/tools/subset-fonts.sh)
    libcpp-httplib-dev libssl-dev                      # the game services: HTTP client, SHA-256
    libboost-dev                                       # the services' server: Boost.Beast on Asio
    libsqlite3-dev libpq-dev postgresql                # its databases (tests start a PostgreSQL)
    redis-server                                       # the services' floors: durable sorted sets (services/bench/floors.sh)
    libicu-dev                                         # its players' names: case folding, invisible characters
)

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    die "this machine has no dpkg/apt; install these packages by hand: ${PACKAGES[*]}"
fi

# Names the installed packages answer to: their own and those they provide (a nodejs that
# bundles npm provides npm).
installed_names() {
    dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' |
        awk -F'|' '$1 ~ /^ii/ {
            print $2
            n = split($3, provided, ",")
            for (k = 1; k <= n; k++) { split(provided[k], name, " "); if (name[1] != "") print name[1] }
        }' | sort -u
}

missing_packages() {
    printf '%s\n' "${PACKAGES[@]}" | sort -u | comm -23 - <(installed_names)
}

mapfile -t missing < <(missing_packages)
if ((${#missing[@]} == 0)); then
    exit 0
fi

as_root=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || die "not root and no sudo: install these packages as root: ${missing[*]}"
    # Without a terminal sudo cannot ask for a password: fail at once rather than hang.
    if [[ -t 0 ]]; then as_root=(sudo); else as_root=(sudo -n); fi
fi

step "installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
    die "apt-get update"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" ||
    die "apt-get install ${missing[*]}"

mapfile -t still_missing < <(missing_packages)
((${#still_missing[@]} == 0)) || die "still missing after installing: ${still_missing[*]}"
