# shellcheck shell=bash
# What the server's benchmark scripts share: the helpers they run on, and the release build of the
# server and the load client. Sourced by them, after scripts/lib.sh.
# shellcheck source=services/tests/postgres_cluster.sh
source "$QUORVEL_ROOT/services/tests/postgres_cluster.sh"
# shellcheck source=services/tests/kill_check.sh
source "$QUORVEL_ROOT/services/tests/kill_check.sh"
cd "$QUORVEL_ROOT" || die "cannot enter $QUORVEL_ROOT"

# shellcheck disable=SC2034 # used by the scripts that source this
release=build/presets-release/services

# Builds the release build's TARGETS (the server and the load client always).
build_release_bench() {
    run_quietly "configuring release" build/logs/configure-release.log cmake --preset release
    run_quietly "building the server and its benchmarks" build/logs/build-services-bench.log \
        cmake --build --preset release --parallel "$QUORVEL_JOBS" --target quorvel-services quorvel_services_load "$@"
}
