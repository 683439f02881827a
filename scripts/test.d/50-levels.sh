#!/usr/bin/env bash
# The shipped levels made again from tools/levels/make_levels.sh with the release build's editor:
# the levels, the build list, the summary and the curve's picture must come out byte for byte as
# the repository holds them. The seeds are replayed from tools/levels/seeds.txt, not searched for.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
cd "$QUORVEL_ROOT"

editor=build/presets-release/tools/level_editor/quorvel-level
[[ -x $editor ]] || die "no level editor at $editor: build the release preset first"
bash tools/levels/make_levels.sh --check "$editor"
