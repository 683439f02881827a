#!/usr/bin/env bash
# Fails, naming each offending include, when a file includes from a layer above its own. The
# layers, bottom first: engine, content, game, session, platform, then app, tools and services on
# top. Tests,
# benchmarks and fuzz targets may include anything. A folder may include itself and all below it.
# Usage: check_layers.sh [ROOT] (the repository by default).
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
usage="usage: bash scripts/check_layers.sh [ROOT]"
case ${1:-} in
    -h | --help) echo "$usage"; exit 0 ;;
    -*) echo "$QUORVEL_SCRIPT: unknown option '$1'" >&2; echo "$usage" >&2; exit 2 ;;
esac
(($# <= 1)) || { echo "$QUORVEL_SCRIPT: one ROOT at most" >&2; echo "$usage" >&2; exit 2; }
cd "${1:-$QUORVEL_ROOT}" || die "no folder ${1:-}"

# The rank of each layer's top folder; app, tools and services share the top.
declare -A RANK=([engine]=0 [content]=1 [game]=2 [session]=3 [platform]=4 [app]=5 [tools]=5 [services]=5)
layers=()
for layer in "${!RANK[@]}"; do [[ -d $layer ]] && layers+=("$layer"); done

offences=0
# Lines like `#include "game/board/puzzle_maker.h"` or `# include <session/game_session.h>`, as
# FILE:LINE:TARGET.
while IFS=: read -r file line target; do
    own=${file%%/*}
    # Relative paths ("../x.h") are resolved from the file's folder: they cannot step round the rule.
    [[ $target == *..* ]] && target=$(realpath -m --relative-to=. "$(dirname "$file")/$target")
    layer=${target%%/*}
    [[ -n ${RANK[$layer]+set} ]] || continue  # a system header, or one beside the file
    if ((RANK[$layer] > RANK[$own])); then
        echo "$file:$line: includes $target: $layer/ is above $own/" >&2
        offences=$((offences + 1))
    fi
done < <(grep -rn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' \
             --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
             "${layers[@]}" |
         sed -E 's|^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*|\1:\2:\3|')

if ((offences > 0)); then
    die "$offences include(s) point up a layer (engine < content < game < session < platform < app, tools, services)"
fi
echo "$QUORVEL_SCRIPT: every include points down the layers"
