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
# holes, paints, the chapter it opens and its seed, then any tutorial. The first levels teach, and
# their seeds come from `seed N [MOVES]`: the first seed from 0 that leaves a third of the cells
# unmatched and whose fewest moves lie in MOVES. Every later level asks for a par: `par N PAR`
# takes a start whose fewest moves are PAR, or within the tolerance of it, proved, and the deepest
# such start by the solver's quick bound (but on the boards of shallow_levels); `big N PAR`, on
# a board too large for a proof at its own depth, the random start whose shortest way found lies
# nearest PAR; `kept N OLD SEED` a start shipped before as level OLD, with its leaderboard. The
# seeds are chosen by --choose (`quorvel-level seeds`), which logs each choice in
# tools/levels/choose/ and records every level's seed, par, bound and search time in
# tools/levels/seeds.txt and par's way in tools/levels/solutions.txt (minutes; without it the
# script replays them, recording again with `quorvel-level par` every par whose search took under
# a second).
#
# --check makes the levels and compares them, the build list, the summary, the curve and the
# records with those in the repository byte for byte, and changes nothing: the test run's
# reproduction check, whose quick pars are proved again by the solver as the replay records them.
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
tolerance=2
# Candidates measured at the most for a level, and the positions the depth-first search may look at
# for each: every level's board packs for the search from both ends, which settles par on its own.
tries=${QUORVEL_SEED_TRIES:-100}
proof_positions=100000
# --choose weighs these levels only (QUORVEL_CHOOSE_LEVELS="29 34-36"), the others keep their seeds.
choose_levels=${QUORVEL_CHOOSE_LEVELS:-1-999}
# Whether level N lies in a list of levels and ranges ("29 34-36").
among() {
    local range
    for range in $2; do
        (($1 >= ${range%-*} && $1 <= ${range#*-})) && return 0
    done
    return 1
}
chosen_now() { among "$1" "$choose_levels"; }
# A level's start is the deepest that gives its par, by the quick bound, so that it lies as deep as
# its board's random starts allow; on these levels' boards weighing deep starts outlasts the
# choice's time, and their starts are the lowest bound's that gives the par.
shallow_levels="19 22-28 30 42 44 46 52 54 69"
order_of() { among "$1" "$shallow_levels" || echo --deepest; }

file() { printf '%s/%03d.json' "$work" "$1"; }
edit() { "$editor" "$@" >/dev/null || die "quorvel-level $*"; }

# Earlier builds shipped levels 1 to 50. Those of them that start otherwise now take new
# leaderboards, so that no score made on the old start stands beside the new par; these still
# start as shipped and keep theirs.
shipped_last=50 unchanged_starts="1-5 19 22-27"
leaderboard_of() {
    local id
    id=$(printf 'quorvel.level.%03d' "$1")
    (($1 <= shipped_last)) && ! among "$1" "$unchanged_starts" && id+=.b
    echo "$id"
}
level() {
    local n=$1 width=$2 height=$3 colours=$4
    edit new "$width" "$height" --colors "$colours" --out "$(file "$n")"
    edit set "$(file "$n")" --leaderboard "$(leaderboard_of "$n")"
    levels+=("$(file "$n")")
}
chapter() { edit set "$(file "$1")" --chapter "$2"; }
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
# replayed. The log of each choice is kept in tools/levels/choose/.
wait_for_a_job() { while (($(jobs -rp | wc -l) >= QUORVEL_JOBS)); do wait -n || true; done; }
# A board that an earlier level has already gives FROM, the first seed weighed, so that the two
# start apart.
par() {
    local n=$1 target=$2 from=${3:-0}
    echo "$n $target proved" >>"$work/pars"
    [[ $mode == choose ]] && chosen_now "$n" || return 0
    wait_for_a_job
    # shellcheck disable=SC2046
    "$editor" seeds "$(file "$n")" --from "$from" --target "$target" --tolerance "$tolerance" --count "$candidates" \
        --tries "$tries" --positions "$proof_positions" $(order_of "$n") >"$work/$n.weighed" 2>&1 &
}
# A start shipped before as level OLD, on the same board from the same seed: its par is known, and
# its leaderboard goes with it, so that the scores made on it stay true.
kept() {
    local n=$1 old=$2 seed=$3
    echo "$n 0 kept" >>"$work/pars"
    echo "$n $seed" >>"$work/kept"
    edit set "$(file "$n")" --leaderboard "$(printf 'quorvel.level.%03d' "$old")"
}
# A board too large for the solver to prove a par at its own depth: a few random starts are
# measured within the budget below, and the one whose shortest way found lies nearest the par asked
# is taken (the deeper bound on a tie). Its par is the best way known, with the bound proved below.
big_candidates=8 big_positions=2000000
big_budget=(--positions "$big_positions" --packed "$big_positions")
big() {
    local n=$1 target=$2
    echo "$n $target big" >>"$work/pars"
    [[ $mode == choose ]] && chosen_now "$n" || return 0
    wait_for_a_job
    "$editor" seeds "$(file "$n")" --count "$big_candidates" "${big_budget[@]}" >"$work/$n.weighed" 2>&1 &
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
chapter 21 "Holes in the middle"
text 21 "Dots go round a hole in the middle" --below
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

level 28 6 5 3
for cell in "2 2" "3 2"; do hole 28 $cell; done
par 28 14

level 29 6 5 2
for cell in "2 2" "3 2"; do hole 29 $cell; done
par 29 14

level 30 5 5 4
hole 30 2 2
par 30 14

level 31 7 4 3
for cell in "3 1" "3 2"; do hole 31 $cell; done
par 31 15

level 32 7 4 2
for cell in "3 1" "3 2"; do hole 32 $cell; done
par 32 15

level 33 6 4 4
for cell in "2 1" "3 2"; do hole 33 $cell; done
par 33 15

level 34 5 5 3
for cell in "1 1" "3 3"; do hole 34 $cell; done
par 34 15

level 35 6 5 3
for cell in "1 1" "4 3"; do hole 35 $cell; done
par 35 16

level 36 5 4 4
par 36 16

level 37 7 4 3
for cell in "1 1" "5 2"; do hole 37 $cell; done
par 37 16

level 38 8 4 2
for cell in "2 1" "5 2"; do hole 38 $cell; done
par 38 17

level 39 5 5 4
for cell in "1 3" "3 1"; do hole 39 $cell; done
par 39 17

level 40 6 6 3
for cell in "1 1" "4 4" "1 4" "4 1"; do hole 40 $cell; done
par 40 17

# ----- chapter 3: a fifth colour, on few dots
level 41 5 4 5
chapter 41 "Pink"
text 41 "A fifth color: pink" --below
par 41 16

level 42 7 3 5
par 42 17

level 43 7 3 4
par 43 17

level 44 5 5 5
for cell in "0 0" "4 0" "0 4" "4 4"; do hole 44 $cell; done
par 44 17

level 45 8 2 5
par 45 18

level 46 6 4 4
hole 46 2 2
par 46 18

level 47 6 4 5
for cell in "0 0" "5 0" "5 3"; do hole 47 $cell; done
par 47 18

level 48 8 2 4
par 48 18

level 49 5 5 5
# A pinwheel: one hole on each side, each a step round from the middle.
for cell in "1 0" "4 1" "3 4" "0 3"; do hole 49 $cell; done
par 49 18

level 50 8 2 5
par 50 19

level 51 5 5 5
for cell in "1 0" "4 1" "3 4" "0 3"; do hole 51 $cell; done
par 51 17

level 52 6 3 5
par 52 19

level 53 8 2 4
par 53 20

level 54 5 5 5
for cell in "2 0" "0 2" "4 2" "2 4"; do hole 54 $cell; done
par 54 19

level 55 7 2 5
par 55 20

level 56 7 2 5
par 56 20 20000

level 57 8 2 5
par 57 20

level 58 8 2 4
par 58 20 20000

level 59 7 2 5
par 59 21 40000

level 60 8 2 5
par 60 21

# ----- chapter 4: six colours
level 61 7 2 6
chapter 61 "Six colors"
text 61 "Purple makes six colors" --below
par 61 18

level 62 6 3 6
par 62 16

level 63 5 5 6
for cell in "1 0" "4 1" "3 4" "0 3"; do hole 63 $cell; done
par 63 18

level 64 8 2 6
par 64 20

level 65 5 5 6
for cell in "2 0" "0 2" "4 2" "2 4"; do hole 65 $cell; done
kept 65 40 3872

level 66 7 2 6
par 66 20

level 67 5 5 6
# The pinwheel turned the other way.
for cell in "3 0" "4 3" "1 4" "0 1"; do hole 67 $cell; done
par 67 18

level 68 8 2 6
par 68 21

# ----- belts two rows high, longer and in more colours: the longest proved pars
level 69 9 2 6
par 69 21

level 70 8 2 5
par 70 21 20000

level 71 7 2 6
par 71 21 20000

level 72 10 2 6
par 72 22

level 73 8 2 6
par 73 22

level 74 7 2 6
par 74 20 40000

level 75 9 2 5
par 75 22

level 76 8 2 6
par 76 22 20000

level 77 7 2 6
par 77 20 60000

level 78 8 2 5
par 78 22 40000

level 79 9 2 6
par 79 23 20000

level 80 10 2 6
par 80 23 20000

# ----- chapter 5: big boards, at their own depth; past the solver's proof, the best way known
frame() { for i in $(seq "$2" "$3"); do for j in $(seq "$2" "$3"); do hole "$1" "$i" "$j"; done; done; }
level 81 7 7 2
chapter 81 "Big boards"
text 81 "On big boards the par is the best way known" --below
big 81 22

level 82 7 7 2
frame 82 2 4
big 82 24

level 83 7 7 4
# An L two dots wide.
for i in 2 3 4 5 6; do for j in 2 3 4 5 6; do hole 83 "$i" "$j"; done; done
big 83 24

level 84 8 8 2
big 84 24

level 85 7 7 2
for cell in "0 0" "6 0" "0 6" "6 6"; do hole 85 $cell; done
big 85 25

level 86 7 7 3
frame 86 2 4
big 86 25

level 87 8 7 2
big 87 26

level 88 8 8 2
frame 88 2 5
big 88 27

level 89 7 7 4
for i in 0 1 2 3 4; do for j in 2 3 4 5 6; do hole 89 "$i" "$j"; done; done
big 89 26

level 90 7 7 3
for cell in "0 0" "1 0" "0 1" "1 1" "5 0" "6 0" "5 1" "6 1" "0 5" "0 6" "1 5" "1 6" "5 5" "6 5" "5 6" "6 6"; do hole 90 $cell; done
big 90 27

level 91 7 7 2
frame 91 2 4
big 91 28

level 92 8 8 2
# An H: two columns joined by a bar.
for i in 0 1 2 5 6 7; do for j in 2 3 4 5; do hole 92 "$i" "$j"; done; done
big 92 28

level 93 7 7 3
big 93 29

level 94 8 8 2
big 94 29

level 95 7 7 3
frame 95 2 4
big 95 30

level 96 8 7 3
big 96 30

level 97 7 7 3
frame 97 2 4
big 97 32

level 98 7 7 4
for i in 2 3 4 5 6; do for j in 0 1 2 3 4; do hole 98 "$i" "$j"; done; done
big 98 31

level 99 7 7 3
big 99 32

level 100 7 7 3
frame 100 2 4
big 100 34

step "giving each level the seed of its par"
logs=$QUORVEL_ROOT/tools/levels/choose
# The seed a --choose run took, from its log: `seeds --target`'s choice, or among a big board's
# candidates the one nearest the par asked.
seed_in_log() {
    local n=$1 target=$2 kind=$3 log=$4 chosen
    if [[ $kind == proved ]]; then
        chosen=$(grep '^chosen ' "$log" || true)
        [[ -n $chosen ]] || die "level $n: no seed for par $target: $(tail -n 1 "$log")"
        awk '{ sub(/:$/, "", $3); print $3 }' <<<"$chosen"
        return
    fi
    # seed S: U of D unmatched (P%), bound B, par N (at least A) | par N proved
    awk -v target="$target" '
        /^seed [0-9]+: .* par [0-9]+/ {
            seed = $2; sub(/:$/, "", seed)
            for (k = 1; k < NF; ++k) if ($k == "par") moves = $(k + 1)
            least = moves
            if (match($0, /at least [0-9]+/)) least = substr($0, RSTART + 9, RLENGTH - 9)
            off = moves > target ? moves - target : target - moves
            if (best == "" || off < bestOff || (off == bestOff && least > bestLeast)) {
                best = seed; bestOff = off; bestLeast = least
            }
        }
        END { if (best == "") exit 1; print best }' "$log" || die "level $n: no candidate measured in $log"
}
if [[ $mode == choose ]]; then
    wait
    mkdir -p "$logs"
fi
while read -r n target kind; do
    log=$(printf '%s/%03d.log' "$logs" "$n")
    if [[ $kind == kept ]]; then
        grep -E "^$n " "$work/kept"
        continue
    fi
    if [[ $mode == choose ]] && chosen_now "$n"; then
        # Named from the scratch folder, which is gone once the run ends.
        sed "s|$work/||g" "$work/$n.weighed" >"$log"
    fi
    if [[ -e $log ]]; then
        seed=$(seed_in_log "$n" "$target" "$kind" "$log") || exit 1
        echo "$n $seed"
    else
        # Chosen before the logs were kept: the seed recorded then.
        grep -E "^$n " "$seeds_file" | cut -d' ' -f1-2 | grep . || die "level $n: no log of its choice in $log; run --choose"
    fi
done <"$work/pars" >"$work/seeds"

step "recording each level's par and its way"
# tools/levels/seeds.txt: "level seed par bound seconds", the bound proved below the par (the par
# itself when it is proved) and how long the recording search took when the level was chosen;
# tools/levels/solutions.txt: "level I,J;I,J;...", par's way. Both are written by --choose; a
# replay records a level's par again with the same search where it took under quick_seconds, and
# takes the rest from the record, which the choice's log in tools/levels/choose/ backs.
solutions_file=$QUORVEL_ROOT/tools/levels/solutions.txt
quick_seconds=1
budget_of() { [[ $1 == big ]] && echo "${big_budget[@]}" || true; }
# `quorvel-level par` on the level, into $work/N.par: its words, then "seconds S".
record_par() {
    local n=$1 kind=$2 began words
    began=$EPOCHREALTIME
    # shellcheck disable=SC2046
    words=$("$editor" par "$(file "$n")" $(budget_of "$kind")) || die "quorvel-level par on level $n"
    echo "$words" >"$work/$n.par"
    awk -v a="$began" -v b="$EPOCHREALTIME" 'BEGIN { printf "seconds %.1f\n", b - a }' >>"$work/$n.par"
}
# "SEED PAR BOUND SECONDS" and the way as recorded now in the level's file and $work/N.par.
recorded_now() {
    local n=$1 seed=$2 facts par bound
    facts=$(jq -r '.level | "\(.par) \(.parProved) \([(.solution // [])[] | "\(.[0]),\(.[1])"] | join(";"))"' "$(file "$n")")
    read -r par proved way <<<"$facts"
    bound=$par
    [[ $proved == true ]] || bound=$(grep -oE 'fewer than [0-9]+' "$work/$n.par" | awk '{ print $3 }')
    echo "$n $seed $par ${bound:-0} $(awk '/^seconds / { print $2 }' "$work/$n.par")" >>"$work/seeds.txt"
    echo "$n $way" >>"$work/solutions.txt"
}
: >"$work/seeds.txt"
: >"$work/solutions.txt"
if [[ $mode == choose ]]; then
    while read -r n target kind; do
        edit set "$(file "$n")" --seed "$(grep -E "^$n " "$work/seeds" | cut -d' ' -f2)"
        wait_for_a_job
        record_par "$n" "$kind" &
    done <"$work/pars"
    wait
    {
        echo "# The seed of each level from 6 on, from its choice logged in tools/levels/choose/, with its"
        echo "# par, the bound proved below it (the par when proved) and the seconds the par's search took."
        echo "# level seed par bound seconds"
    } >"$work/seeds.txt"
    while read -r n target kind; do
        recorded_now "$n" "$(grep -E "^$n " "$work/seeds" | cut -d' ' -f2)"
        read -r _ _ par bound _ < <(tail -n 1 "$work/seeds.txt")
        if [[ $kind != big ]]; then
            ((par == bound)) || die "level $n: par $par not proved (at least $bound)"
        fi
        if [[ $kind == proved ]]; then
            ((par <= target + tolerance && par >= target - tolerance)) || die "level $n: par $par, not $target"
        fi
    done <"$work/pars"
else
    while read -r n target kind; do
        read -r _ seed par bound seconds < <(grep -E "^$n " "$seeds_file") || die "level $n: not in $seeds_file; run --choose"
        [[ $(grep -E "^$n " "$work/seeds" | cut -d' ' -f2) == "$seed" ]] ||
            die "level $n: the seed of its log is not the one $seeds_file records; run --choose"
        edit set "$(file "$n")" --seed "$seed"
        if awk -v s="$seconds" -v q="$quick_seconds" 'BEGIN { exit !(s < q) }'; then
            wait_for_a_job
            record_par "$n" "$kind" &
        else
            way=$(grep -E "^$n " "$solutions_file" | cut -d' ' -f2)
            # shellcheck disable=SC2046
            edit set "$(file "$n")" --par "$par" --par-proved $( ((par == bound)) && echo on || echo off) --solution "$way"
        fi
    done <"$work/pars"
    wait
    # The quick ones, recorded again, must come out as the record says.
    while read -r n target kind; do
        [[ -e $work/$n.par ]] || continue
        recorded_now "$n" "$(grep -E "^$n " "$work/seeds" | cut -d' ' -f2)"
        read -r _ seed par bound _ < <(tail -n 1 "$work/seeds.txt")
        read -r _ rseed rpar rbound _ < <(grep -E "^$n " "$seeds_file")
        [[ "$seed $par $bound" == "$rseed $rpar $rbound" ]] ||
            die "level $n: recorded again, seed $seed gives par $par (bound $bound), not $rpar (bound $rbound) as $seeds_file says"
        [[ $(tail -n 1 "$work/solutions.txt") == $(grep -E "^$n " "$solutions_file") ]] ||
            die "level $n: recorded again, par's way differs from $solutions_file"
    done <"$work/pars"
    cp "$seeds_file" "$work/seeds.txt"
    cp "$solutions_file" "$work/solutions.txt"
fi

step "checking the levels"
"$editor" validate --strict "${levels[@]}" >/dev/null || die "the levels do not pass validate --strict"

# The par of a level and its bound: from the seeds chosen, or from the solver's fewest moves.
par_of() {
    local n=$1 path=$2 recorded
    recorded=$(grep -E "^$n " "$work/seeds.txt" || true)
    if [[ -n $recorded ]]; then
        awk '{ print $3, $4, $5 }' <<<"$recorded"
    else
        "$editor" info "$path" | awk '/^  par: [0-9]+ \(proved/ { print $2, $2, "-" }'
    fi
}
# How deep the start lies among its board's random starts, by the solver's quick bound: the share
# of random_starts seeds whose start's bound is below this one's (half of those level with it).
random_starts=500
depth_share() {
    local path=$1 bound
    bound=$("$editor" seeds "$path" --from "$(jq '.level.seed' "$path")" --count 1 --min-unmatched 0 --bound-only \
        2>/dev/null | grep -oE 'bound [0-9]+' | awk '{ print $2 }')
    "$editor" seeds "$path" --count "$random_starts" --min-unmatched 0 --bound-only 2>/dev/null |
        grep -oE 'bound [0-9]+' | awk -v b="$bound" '{ n++; if ($2 < b) below++; else if ($2 == b) level++ }
            END { printf "%d\n", n ? (100 * (below + level / 2) / n + 0.5) : 0 }'
}

step "summing up the levels in tools/levels/summary.md and drawing tools/levels/curve.svg"
for path in "${levels[@]}"; do
    n=$((10#$(basename "$path" .json)))
    read -r par bound seconds < <(par_of "$n" "$path")
    info=$("$editor" info "$path")
    dots=$(awk '/^  board:/ { print $5 }' <<<"$info")
    colours=$(awk '/^  colours:/ { print $2 }' <<<"$info")
    chapter=$(jq -r '.level.chapter // ""' "$path")
    echo "$n|$par|$bound|$seconds|$dots|$colours|$(depth_share "$path")|$chapter"
done >"$work/curve"
{
    echo "# The game's levels"
    echo
    echo "Made by tools/levels/make_levels.sh; regenerate rather than edit. Par is the fewest moves"
    echo "that solve the level's start, proved by the game's solver (\`quorvel-level par\`), or where"
    echo "the proof is out of its reach the best way it found, with the bound it proved below it:"
    echo "such a level's words say \"best known\". Proof is the seconds the par's search took on one"
    echo "core when the level was chosen. Depth is the share of $random_starts random starts of the"
    echo "level's board that lie less deep than its start, by the solver's quick bound."
    echo
    echo "![Par, board and colours against level, and each start's depth](curve.svg)"
    echo
    echo "## Chapters"
    echo
    echo "| chapter | levels | boards | par | proof (s) |"
    echo "| --- | --- | --- | --- | --- |"
    awk -F'|' -v opening="First steps" '
        NR == 1 && $8 == "" { $8 = opening }
        $8 != "" { k++; name[k] = $8; first[k] = $1; low[k] = 1e9; high[k] = 0; fast[k] = 1e9; slow[k] = 0; small[k] = 1e9; big[k] = 0 }
        {
            last[k] = $1
            if ($2 < low[k]) low[k] = $2
            if ($2 > high[k]) high[k] = $2
            if ($3 != $2) unproved[k]++
            if ($4 != "-" && $4 + 0 < fast[k]) fast[k] = $4 + 0
            if ($4 != "-" && $4 + 0 > slow[k]) slow[k] = $4 + 0
            if ($5 < small[k]) small[k] = $5
            if ($5 > big[k]) big[k] = $5
        }
        END {
            for (c = 1; c <= k; c++) {
                pars = low[c] "-" high[c] (unproved[c] ? " (" unproved[c] " best known)" : "")
                proofs = slow[c] ? fast[c] "-" slow[c] : "-"
                printf "| %s | %d-%d | %d-%d dots | %s | %s |\n", name[c], first[c], last[c], small[c], big[c], pars, proofs
            }
        }' "$work/curve"
    echo
    echo "## Levels"
    echo
    echo "| level | chapter | board | dots | colours | start unmatched | par | bound | proof (s) | depth | tutorial |"
    echo "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |"
    for path in "${levels[@]}"; do
        n=$((10#$(basename "$path" .json)))
        "$editor" info "$path" | awk -v n="$n" -v facts="$(grep -E "^$n\|" "$work/curve")" '
            BEGIN { split(facts, f, "|"); par = f[3] == f[2] ? f[2] : f[2] " best known" }
            /^  board:/ { board = $2 " x " $4; sub(/,$/, "", board); dots = $5 }
            /^  colours:/ { colours = $2 }
            /^  starts with/ { unmatched = $3 " of " $5 }
            function count(n, what) { return n == 1 ? n " " what : n " " what "s" }
            /^  tutorial:/ { tutorial = ($2 == "0" && $4 == "0") ? "" : count($2, "text") ", " count($4, "circle") }
            END { printf "| %d | %s | %s | %s | %s | %s | %s | %s | %s | %s%% | %s |\n", n, f[8], board, dots, colours, unmatched, par, f[3], f[4], f[7], tutorial }'
    done
} >"$work/summary.md"
tr '|' ' ' <"$work/curve" | awk '{ print $1, $2, $3, $5, $6, $7 }' | bash "$(dirname "$0")/draw_curve.sh" >"$work/curve.svg"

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
    for made in summary.md curve.svg seeds.txt solutions.txt; do
        cmp -s "$work/$made" "$QUORVEL_ROOT/tools/levels/$made" || differ+=("tools/levels/$made")
    done
    ((${#differ[@]} == 0)) || die "made again, these differ: ${differ[*]}"
    echo "${#levels[@]} levels made again, the same byte for byte."

    # The pars whose search takes under quick_seconds were recorded again above and came out as
    # recorded; the logs in tools/levels/choose/ back the others.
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
for made in summary.md curve.svg seeds.txt solutions.txt; do cp "$work/$made" "$QUORVEL_ROOT/tools/levels/$made"; done
echo "${#levels[@]} levels made."
