#!/usr/bin/env bash
# A short fuzzing run of the store reader, the input script parser, the scene reader and the
# services' HTTP requests under ASan and UBSan (scripts/fuzz.sh): 15 s each, all at once. Run
# scripts/fuzz.sh for longer by hand.
set -euo pipefail
exec bash "$(dirname "$0")/../fuzz.sh" --seconds "${QUORVEL_FUZZ_SECONDS:-15}"
