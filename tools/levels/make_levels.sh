#!/usr/bin/env bash
# Makes the game's levels with the level editor, from the list below, and puts them in the build
# list in playing order. Run from anywhere:
#
#   bash tools/levels/make_levels.sh [path/to/quorvel-level]
#
# Without the editor's path it uses the release or the debug preset's build. The levels are made
# and checked in a scratch folder first: data/levels and data/build_list.json change only when
# every level passes `validate --strict`. tools/levels/summary.md is rewritten with each level's
# facts for review.
#
# Each level: `level N W H COLOURS` makes it (the board's own pattern of that many colours), then
# holes, paints and a seed (`seed N [MOVES]`: the first seed from 0 that leaves a third of the
# cells unmatched and, for small boards, whose fewest moves lie in MOVES; then the solver records
# the level's par), then any tutorial.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"

editor=${1:-}
if [[ -z $editor ]]; then
    for built in "$QUORVEL_ROOT"/build/presets-{release,debug}/tools/level_editor/quorvel-level; do
        if [[ -x $built ]]; then
            editor=$built
            break
        fi
    done
fi
[[ -n $editor && -x $editor ]] || die "no level editor: build it (cmake --build --preset release) or give its path"

# Beside the data folder, so that installing a level is a rename, never a half-copied file.
mkdir -p "$QUORVEL_ROOT/build"
work=$(mktemp -d "$QUORVEL_ROOT/build/levels-XXXXXX")
trap 'rm -rf "$work"' EXIT
levels=()

file() { printf '%s/%03d.json' "$work" "$1"; }
edit() { "$editor" "$@" >/dev/null || die "quorvel-level $*"; }

level() {
    local n=$1 width=$2 height=$3 colours=$4
    edit new "$width" "$height" --colors "$colours" --out "$(file "$n")"
    edit set "$(file "$n")" --leaderboard "$(printf 'quorvel.level.%03d' "$n")"
    levels+=("$(file "$n")")
}
hole() { edit hole "$(file "$1")" "$2" "$3"; }
paint() { edit paint "$(file "$1")" "$2" "$3" "$4"; }
seed() {
    local n=$1 moves=${2:-}
    edit find-seed "$(file "$n")" --min-unmatched third ${moves:+--moves "$moves"}
    edit par "$(file "$n")"
}
text() { edit tutorial "$(file "$1")" add-text "$2" "${@:3}"; }
circle() { edit tutorial "$(file "$1")" add-circle "${@:2}"; }
# The square the fewest-moves solution turns first.
first_move() { "$editor" solve "$(file "$1")" | head -n 1 | tr ' ' ','; }

step "making the levels with $editor"

# ----- the first levels teach, one thing each
level 1 3 3 2
seed 1 1
text 1 "Touch between four dots to turn them"
circle 1 --square "$(first_move 1)"

level 2 3 3 2
seed 2 2
text 2 "Put each dot on the ring of its color"

level 3 3 3 3
hole 3 2 2
seed 3 2-3
text 3 "Squares next to a hole cannot turn"
circle 3 --cell 2,2

level 4 4 3 2
seed 4 3-4
text 4 "Hold outside the board to see the pattern" --below

level 5 4 3 3
seed 5 4
text 5 "Undo takes back a move" --below
circle 5 --element UndoButtonText
text 5 "The menu can reset the level" --below
circle 5 --element MenuButton

# ----- small boards: the solver picks seeds that ask a few more moves each time
level 6 3 3 3
seed 6 4-5

level 7 4 3 2
paint 7 0 0 Yellow
paint 7 3 2 Yellow
seed 7 5-6

level 8 4 4 2
seed 8 5-6

level 9 4 3 3
hole 9 0 2
seed 9 5-6

level 10 4 4 3
hole 10 3 3
seed 10 6-7

level 11 4 4 3
seed 11 7

level 12 5 4 2
seed 12 7-8

level 13 4 4 4
seed 13 7-8

level 14 5 4 3
hole 14 0 0
hole 14 4 3
seed 14 8

level 15 5 5 2
hole 15 2 2
seed 15 8-9

level 16 5 4 4
seed 16 8-9

level 17 5 5 3
hole 17 0 4
hole 17 4 0
seed 17 9

level 18 5 5 4
hole 18 0 0
hole 18 0 4
hole 18 4 0
hole 18 4 4
seed 18 9-10

# ----- larger boards: size, colours and holes raise the difficulty
level 19 5 5 3
seed 19

level 20 6 5 2
hole 20 0 0
hole 20 5 4
seed 20

level 21 5 5 5
seed 21

level 22 6 5 3
seed 22

level 23 6 6 2
for i in 2 3; do for j in 2 3; do hole 23 "$i" "$j"; done; done
seed 23

level 24 6 6 3
seed 24

level 25 6 5 4
hole 25 0 4
hole 25 5 4
hole 25 0 0
hole 25 5 0
seed 25

level 26 6 6 4
seed 26

level 27 7 6 3
hole 27 3 0
hole 27 3 5
seed 27

level 28 6 6 5
seed 28

level 29 7 7 3
for cell in "0 0" "0 6" "6 0" "6 6" "3 3"; do hole 29 $cell; done
seed 29

level 30 7 6 4
seed 30

level 31 6 6 6
seed 31

level 32 7 7 4
hole 32 3 3
seed 32

level 33 8 7 3
for cell in "0 0" "1 0" "0 1" "7 6" "6 6" "7 5"; do hole 33 $cell; done
seed 33

level 34 7 7 5
seed 34

level 35 8 8 3
seed 35

level 36 8 8 4
for i in 3 4; do for j in 3 4; do hole 36 "$i" "$j"; done; done
seed 36

level 37 7 7 6
seed 37

level 38 8 8 5
seed 38

level 39 8 8 5
for cell in "0 0" "7 0" "0 7" "7 7" "3 0" "4 7" "0 4" "7 3"; do hole 39 $cell; done
seed 39

level 40 8 8 6
seed 40

step "checking the levels"
"$editor" validate --strict "${levels[@]}" >/dev/null || die "the levels do not pass validate --strict"

step "summing up the levels in tools/levels/summary.md"
{
    echo "# The game's levels"
    echo
    echo "Made by tools/levels/make_levels.sh; regenerate rather than edit."
    echo
    echo "| level | board | dots | colours | start unmatched | fewest moves | par | tutorial |"
    echo "| --- | --- | --- | --- | --- | --- | --- | --- |"
    for path in "${levels[@]}"; do
        "$editor" info "$path" | awk -v n="$(basename "$path" .json)" '
            /^  board:/ { board = $2 " x " $4; sub(/,$/, "", board); dots = $5 }
            /^  colours:/ { colours = $2 }
            /^  starts with/ { unmatched = $3 " of " $5 }
            /^  fewest moves:/ { sub(/^  fewest moves: /, ""); moves = ($0 ~ /^[0-9]+ \(/) ? $1 : "-" }
            /^  par:/ { par = $2 ($3 == "(proved" ? "" : ", not proved") }
            function count(n, what) { return n == 1 ? n " " what : n " " what "s" }
            /^  tutorial:/ { tutorial = ($2 == "0" && $4 == "0") ? "" : count($2, "text") ", " count($4, "circle") }
            END { printf "| %d | %s | %s | %s | %s | %s | %s | %s |\n", n, board, dots, colours, unmatched, moves, par, tutorial }'
    done
} >"$work/summary.md"

step "installing the levels in data/levels and data/build_list.json"
mkdir -p "$QUORVEL_ROOT/data/levels"
installed=()
for path in "${levels[@]}"; do
    mv "$path" "$QUORVEL_ROOT/data/levels/"
    installed+=("$QUORVEL_ROOT/data/levels/$(basename "$path")")
done
# Numbered levels left from a longer list would only confuse.
for old in "$QUORVEL_ROOT"/data/levels/[0-9][0-9][0-9].json; do
    [[ -e $old && ! -e $work/$(basename "$old").kept ]] || continue
    keep=0
    for path in "${installed[@]}"; do [[ $path == "$old" ]] && keep=1; done
    ((keep)) || rm "$old"
done
"$editor" build-list "$QUORVEL_ROOT/data/build_list.json" "${installed[@]}" >/dev/null || die "updating the build list"
cp "$work/summary.md" "$QUORVEL_ROOT/tools/levels/summary.md"
echo "${#levels[@]} levels made."
