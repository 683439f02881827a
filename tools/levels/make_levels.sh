#!/usr/bin/env bash
# Makes the game's levels with the level editor, from the list below, and puts them in the build
# list in playing order. Run from anywhere:
#
#   bash tools/levels/make_levels.sh [--choose | --check] [path/to/quorvel-level]
#
# Without the editor's path it uses the release or the debug preset's build. The levels are made
# and checked in a scratch folder first: data/levels and data/build_list.json change only when
# every level passes `validate --strict`. tools/levels/summary.md is rewritten with each level's
# facts and its par, and tools/levels/curve.svg draws the par against the level.
#
# Each level: `level N W H COLOURS` makes it (the board's own pattern of that many colours), then
# holes, paints and its seed, then any tutorial. The first levels teach, and their seeds come from
# `seed N [MOVES]`: the first seed from 0 that leaves a third of the cells unmatched and whose
# fewest moves lie in MOVES. Every later level asks for a par: `par N PAR` takes the seed that
# tools/levels/seeds.txt records for it. The seeds there are chosen by --choose, which weighs many
# candidate seeds for each level (`quorvel-level seeds`: a start whose fewest moves are PAR, or
# within the tolerance of it, proved), and takes minutes; without it the script only replays them.
# Every level's par is its proved fewest moves: the teaching levels' from `quorvel-level par`, the
# others' from tools/levels/seeds.txt, measured by the same search.
#
# --check makes the levels and compares them, the build list, the summary, the curve and the seeds
# with those in the repository byte for byte, and changes nothing: the test run's reproduction
# check. It also proves every level's par again with `quorvel-level par`, QUORVEL_JOBS at once.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"

mode=replay
case ${1:-} in
    --choose | --check) mode=${1#--} && shift ;;
esac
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
seeds_file=$QUORVEL_ROOT/tools/levels/seeds.txt
# How many seeds --choose weighs for each level, and how far off its par a level may land when no
# candidate gives it exactly.
candidates=${QUORVEL_SEED_CANDIDATES:-20000}
tolerance=1
# Candidates measured at the most for a level, and the positions the depth-first search may look at
# for each: every level's board packs for the search from both ends, which settles par on its own.
tries=${QUORVEL_SEED_TRIES:-600}
proof_positions=100000
# --choose weighs these levels only (QUORVEL_CHOOSE_LEVELS="29 34-36"), the others keep their seeds.
choose_levels=${QUORVEL_CHOOSE_LEVELS:-1-999}
chosen_now() {
    local range
    for range in $choose_levels; do
        (($1 >= ${range%-*} && $1 <= ${range#*-})) && return 0
    done
    return 1
}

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
    # The teaching levels' files stay as first shipped: their way is found in an instant anyway.
    edit set "$(file "$n")" --solution ""
}
# The level's seed for the par asked: chosen now (in the background, QUORVEL_JOBS at once) or
# replayed.
par() {
    local n=$1 target=$2
    echo "$n $target" >>"$work/pars"
    [[ $mode == choose ]] && chosen_now "$n" || return 0
    while (($(jobs -rp | wc -l) >= QUORVEL_JOBS)); do wait -n || true; done
    "$editor" seeds "$(file "$n")" --target "$target" --tolerance "$tolerance" --count "$candidates" \
        --tries "$tries" --positions "$proof_positions" >"$work/$n.weighed" 2>&1 &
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

# ----- small boards: a move or so more every other level
level 6 3 3 3
par 6 4

level 7 4 3 2
paint 7 0 0 Yellow
paint 7 3 2 Yellow
par 7 5

level 8 4 4 2
par 8 5

level 9 4 3 3
hole 9 0 2
par 9 6

level 10 4 4 3
hole 10 3 3
par 10 6

level 11 4 4 3
par 11 7

level 12 5 4 2
par 12 7

level 13 4 4 4
par 13 8

level 14 5 4 3
hole 14 0 0
hole 14 4 3
par 14 8

level 15 5 5 2
hole 15 2 2
par 15 9

level 16 5 4 4
par 16 9

level 17 5 5 3
hole 17 0 4
hole 17 4 0
par 17 10

level 18 5 5 4
hole 18 0 0
hole 18 0 4
hole 18 4 0
hole 18 4 4
par 18 10

# ----- larger boards in few colours: size and holes hold the par near a dozen
level 19 5 5 3
par 19 11

level 20 6 5 2
hole 20 0 0
hole 20 5 4
par 20 11

level 21 6 6 2
for i in 2 3; do for j in 2 3; do hole 21 "$i" "$j"; done; done
par 21 12

level 22 6 5 3
par 22 12

level 23 7 5 2
par 23 12

level 24 6 4 4
par 24 13

level 25 6 5 4
for cell in "0 0" "5 0" "0 4" "5 4"; do hole 25 $cell; done
par 25 13

level 26 7 4 3
par 26 13

level 27 6 6 3
for cell in "0 0" "5 0" "0 5" "5 5"; do hole 27 $cell; done
par 27 13

level 28 5 5 5
for cell in "2 0" "0 2" "4 2" "2 4"; do hole 28 $cell; done
par 28 14

level 29 8 8 2
# An H: two columns joined by a bar.
for i in 0 1 2 5 6 7; do for j in 2 3 4 5; do hole 29 "$i" "$j"; done; done
par 29 13

level 30 7 6 2
hole 30 3 0
hole 30 3 5
par 30 13

level 31 8 4 3
par 31 13

# ----- many colours on few dots: the longest climbs
level 32 6 4 5
for cell in "0 0" "5 3" "0 3"; do hole 32 $cell; done
par 32 14

level 33 7 7 2
for cell in "0 0" "0 6" "6 0" "6 6" "3 3"; do hole 33 $cell; done
par 33 13

level 34 5 5 4
par 34 14

level 35 7 3 6
par 35 15

level 36 5 5 6
for cell in "0 0" "4 0" "0 4" "4 4"; do hole 36 $cell; done
par 36 15

level 37 7 3 5
par 37 15

level 38 6 4 6
for cell in "0 0" "5 0" "5 3"; do hole 38 $cell; done
par 38 15

level 39 5 5 5
# A pinwheel: one hole on each side, each a step round from the middle.
for cell in "1 0" "4 1" "3 4" "0 3"; do hole 39 $cell; done
par 39 17

level 40 5 5 6
for cell in "2 0" "0 2" "4 2" "2 4"; do hole 40 $cell; done
par 40 18

# ----- strips two rows high: every dot rides a belt of squares, and the longest pars
level 41 8 2 4
par 41 18

level 42 7 2 6
par 42 18

level 43 6 3 6
par 43 16

level 44 8 2 5
par 44 19

level 45 5 5 6
for cell in "1 0" "4 1" "3 4" "0 3"; do hole 45 $cell; done
par 45 18

level 46 8 2 6
par 46 20

level 47 5 5 6
# The pinwheel turned the other way.
for cell in "3 0" "4 3" "1 4" "0 1"; do hole 47 $cell; done
par 47 18

level 48 8 2 4
par 48 20

level 49 7 2 6
par 49 20

level 50 8 2 6
par 50 21

step "giving each level the seed of its par"
if [[ $mode == choose ]]; then
    wait
    {
        echo "# The seed of each level from 6 on, chosen by make_levels.sh --choose among $candidates candidate"
        echo "# seeds for the par the level asks for, with the proved fewest moves of its start."
        echo "# level seed par"
        while read -r n target; do
            if ! chosen_now "$n"; then
                grep -E "^$n " "$seeds_file" || die "level $n: no seed in $seeds_file to keep"
                continue
            fi
            chosen=$(grep '^chosen ' "$work/$n.weighed" || true)
            [[ -n $chosen ]] || die "level $n: no seed for par $target: $(tail -n 1 "$work/$n.weighed")"
            # chosen seed S: U of D unmatched (P%), bound Q, par P proved
            awk -v n="$n" '{ sub(/:$/, "", $3); print n, $3, $12 }' <<<"$chosen"
        done <"$work/pars"
    } >"$work/seeds.txt"
else
    cp "$seeds_file" "$work/seeds.txt"
fi
while read -r n target; do
    read -r _ chosen par < <(grep -E "^$n " "$work/seeds.txt") || die "level $n: no seed in $seeds_file; run --choose"
    ((par <= target + tolerance && par >= target - tolerance)) ||
        die "level $n: its seed $chosen gives par $par, not $target; run --choose"
    # The par proved when the seed was chosen, by the search `quorvel-level par` runs: --check
    # proves it again.
    edit set "$(file "$n")" --seed "$chosen" --par "$par" --par-proved on
done <"$work/pars"

step "checking the levels"
"$editor" validate --strict "${levels[@]}" >/dev/null || die "the levels do not pass validate --strict"

# The par of a level: from the seeds chosen, or from the solver's fewest moves.
par_of() {
    local n=$1 path=$2 recorded
    recorded=$(grep -E "^$n " "$work/seeds.txt" || true)
    if [[ -n $recorded ]]; then
        awk '{ print $3 }' <<<"$recorded"
    else
        "$editor" info "$path" | awk '/^  par: [0-9]+ \(proved/ { print $2 }'
    fi
}

step "summing up the levels in tools/levels/summary.md and drawing tools/levels/curve.svg"
for path in "${levels[@]}"; do
    n=$((10#$(basename "$path" .json)))
    echo "$n $(par_of "$n" "$path")"
done >"$work/curve"
{
    echo "# The game's levels"
    echo
    echo "Made by tools/levels/make_levels.sh; regenerate rather than edit. Par is the fewest moves"
    echo "that solve the level's start, proved by the game's solver (\`quorvel-level par\`)."
    echo
    echo "![Par against level](curve.svg)"
    echo
    echo "| level | board | dots | colours | start unmatched | par | tutorial |"
    echo "| --- | --- | --- | --- | --- | --- | --- |"
    for path in "${levels[@]}"; do
        n=$((10#$(basename "$path" .json)))
        "$editor" info "$path" | awk -v n="$n" -v par="$(grep -E "^$n " "$work/curve" | cut -d' ' -f2-)" '
            /^  board:/ { board = $2 " x " $4; sub(/,$/, "", board); dots = $5 }
            /^  colours:/ { colours = $2 }
            /^  starts with/ { unmatched = $3 " of " $5 }
            function count(n, what) { return n == 1 ? n " " what : n " " what "s" }
            /^  tutorial:/ { tutorial = ($2 == "0" && $4 == "0") ? "" : count($2, "text") ", " count($4, "circle") }
            END { printf "| %d | %s | %s | %s | %s | %s | %s |\n", n, board, dots, colours, unmatched, par, tutorial }'
    done
} >"$work/summary.md"
bash "$(dirname "$0")/draw_curve.sh" <"$work/curve" >"$work/curve.svg"

# What the repository holds, made again here: the same files, byte for byte.
if [[ $mode == check ]]; then
    step "comparing with data/levels, data/build_list.json and tools/levels"
    # The build list names its levels from its own folder: a copy of the data folder's layout.
    mkdir -p "$work/data/levels"
    cp "$QUORVEL_ROOT/data/build_list.json" "$work/data/build_list.json"
    installed=()
    for path in "${levels[@]}"; do
        cp "$path" "$work/data/levels/"
        installed+=("$work/data/levels/$(basename "$path")")
    done
    "$editor" build-list "$work/data/build_list.json" --replace "${installed[@]}" >/dev/null || die "making the build list"
    differ=()
    for path in "${levels[@]}"; do
        cmp -s "$path" "$QUORVEL_ROOT/data/levels/$(basename "$path")" || differ+=("data/levels/$(basename "$path")")
    done
    for old in "$QUORVEL_ROOT"/data/levels/[0-9][0-9][0-9].json; do
        [[ -e $old && ! -e $work/$(basename "$old") ]] && differ+=("data/levels/$(basename "$old") (not in the list)")
    done
    cmp -s "$work/data/build_list.json" "$QUORVEL_ROOT/data/build_list.json" || differ+=(data/build_list.json)
    for made in summary.md curve.svg seeds.txt; do
        cmp -s "$work/$made" "$QUORVEL_ROOT/tools/levels/$made" || differ+=("tools/levels/$made")
    done
    ((${#differ[@]} == 0)) || die "made again, these differ: ${differ[*]}"
    echo "${#levels[@]} levels made again, the same byte for byte."

    step "proving every level's par with quorvel-level par, $QUORVEL_JOBS at once"
    # The editor's par rewrites the level's par and whether it is proved: a level that comes out
    # the same has its fewest moves recorded, proved.
    mkdir -p "$work/proved"
    for path in "${levels[@]}"; do
        while (($(jobs -rp | wc -l) >= QUORVEL_JOBS)); do wait -n || true; done
        proved=$work/proved/$(basename "$path")
        cp "$path" "$proved"
        "$editor" par "$proved" >"$proved.log" 2>&1 &
    done
    wait
    unproved=()
    for path in "${levels[@]}"; do
        cmp -s "$path" "$work/proved/$(basename "$path")" ||
            unproved+=("data/levels/$(basename "$path") ($(tail -n 1 "$work/proved/$(basename "$path").log"))")
    done
    ((${#unproved[@]} == 0)) || die "par not proved as recorded: ${unproved[*]}"
    echo "${#levels[@]} levels' pars proved."
    exit 0
fi

step "installing the levels in data/levels and data/build_list.json"
mkdir -p "$QUORVEL_ROOT/data/levels"
installed=()
for path in "${levels[@]}"; do
    mv "$path" "$QUORVEL_ROOT/data/levels/"
    installed+=("$QUORVEL_ROOT/data/levels/$(basename "$path")")
done
# Numbered levels left from a longer list would only confuse.
for old in "$QUORVEL_ROOT"/data/levels/[0-9][0-9][0-9].json; do
    keep=0
    for path in "${installed[@]}"; do [[ $path == "$old" ]] && keep=1; done
    ((keep)) || rm -f "$old"
done
"$editor" build-list "$QUORVEL_ROOT/data/build_list.json" --replace "${installed[@]}" >/dev/null || die "updating the build list"
for made in summary.md curve.svg seeds.txt; do cp "$work/$made" "$QUORVEL_ROOT/tools/levels/$made"; done
echo "${#levels[@]} levels made."
