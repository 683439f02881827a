#!/usr/bin/env bash
# Makes the game's screenshots with the headless runner, portrait (1080 x 1920) and landscape
# (1920 x 1080), into the folder given:
#   scripts/screenshots.sh OUT_DIR
# A fresh start, a level in play, the pattern view, the solved screen, the menu with a status
# message, each of the five skins, the end-of-levels page, the keyboard cursor and the level list
# in two skins each, the colour marks on the largest level in each skin, the settings page, a hint,
# and the solved screen at par and over it. The input files are in scripts/screenshots/; the solved
# screen's moves come from the level editor's solver, so they follow the shipped first level.
# QUORVEL_GAME and QUORVEL_LEVEL_EDITOR name built programs to use instead of building the release
# preset.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

usage="usage: bash scripts/screenshots.sh OUT_DIR"
case ${1:-} in
    -h | --help) echo "$usage"; exit 0 ;;
    -*) echo "$QUORVEL_SCRIPT: unknown option '$1'" >&2; echo "$usage" >&2; exit 2 ;;
esac
(($# == 1)) || { echo "$usage" >&2; exit 2; }
out=$1
mkdir -p "$out" || die "cannot make $out"
out=$(cd "$out" && pwd)
inputs=$QUORVEL_ROOT/scripts/screenshots

release=$QUORVEL_ROOT/build/presets-release
game=${QUORVEL_GAME:-$release/app/quorvel}
editor=${QUORVEL_LEVEL_EDITOR:-$release/tools/level_editor/quorvel-level}
if [[ -z ${QUORVEL_GAME:-} || -z ${QUORVEL_LEVEL_EDITOR:-} ]]; then
    bash "$QUORVEL_ROOT/scripts/setup.sh" || die "setting up the machine (scripts/setup.sh)"
    (cd "$QUORVEL_ROOT" &&
        run_quietly "configuring release" build/logs/configure-release.log cmake --preset release &&
        run_build "building the game and the level editor (release)" build/logs/build-release.log \
            cmake --build --preset release --parallel "$QUORVEL_JOBS" --target app/quorvel tools/level_editor/quorvel-level)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

first=3                 # build index of the first level
playing=10              # a 4 x 4 level
first_level=$QUORVEL_ROOT/data/$(node -e 'console.log(require(process.argv[1]).scenes[3])' "$QUORVEL_ROOT/data/build_list.json")
"$editor" solve "$first_level" --input >"$work/solve.txt" || die "solving $first_level"
# Then the solved screen six seconds after the last move: its texts faded in, the pulsing hint bright.
solved_frame=$(($(awk '$1 ~ /^[0-9]+$/ { last = $1 } END { print last + 0 }' "$work/solve.txt") + 360))

# A store file holding only a skin (the store's text format: percent-escaped fields).
skin_store() {
    printf 'quorvel-store 1\ns Quorvel.Skin %s\nend 1\n' "${1// /%20}" >"$2"
}

# The end-of-levels page: a stored level past the last, which the runner's --level refuses.
printf 'quorvel-store 1\ni Quorvel.LastPlayedPuzzle 9999\nend 1\n' >"$work/end.store"

# The solved screen with a new best: a stored best of 9 moves beaten, and signed in, so the
# leaderboard logo shows in full.
printf 'quorvel-store 1\ni Quorvel.BestScore.Puzzle#%d 9\ni Quorvel.LoggedInGooglePlay 1\nend 2\n' "$first" >"$work/best.store"

count=0
# shot NAME FRAME LEVEL STORE INPUT [RUNNER ARGS...]: one picture per orientation, each run on a
# copy of STORE (empty: a fresh one); an empty LEVEL starts on the store's.
shot() {
    local name=$1 frame=$2 level=$3 store=$4 input=$5
    shift 5
    local size orientation
    for size in 1080x1920 1920x1080; do
        orientation=portrait
        [[ $size == 1920x1080 ]] && orientation=landscape
        rm -f "$work/run.store"
        [[ -n $store ]] && cp "$store" "$work/run.store"
        local args=(--headless --store "$work/run.store" --size "$size" --frames $((frame + 1))
            --screenshot "$frame:$out/$name-$orientation.png")
        [[ -n $level ]] && args+=(--level "$level")
        [[ -n $input ]] && args+=(--input "$input")
        "$game" "${args[@]}" "$@" || die "the runner could not make $name-$orientation.png"
        count=$((count + 1))
    done
}

step "screenshots into $out"
shot 01-start 20 "$first" "" ""
shot 02-playing 200 "$playing" "" "$inputs/playing.txt"
shot 03-pattern 230 "$playing" "" "$inputs/pattern.txt"
shot 04-solved "$solved_frame" "$first" "$work/best.store" "$work/solve.txt"
shot 05-menu-status 150 "$playing" "" "$inputs/menu_status.txt" --services-fail signin
n=6
for skin in Light Dark "Solarized Light" "Solarized Dark" Google; do
    skin_store "$skin" "$work/skin.store"
    name=$(tr 'A-Z ' 'a-z-' <<<"$skin")
    shot "$(printf '%02d' "$n")-skin-$name" 200 "$playing" "$work/skin.store" "$inputs/playing.txt"
    n=$((n + 1))
done
shot 11-end 90 "" "$work/end.store" ""
shot 12-keyboard-light 150 "$playing" "" "$inputs/keyboard.txt"
skin_store "Solarized Dark" "$work/skin.store"
shot 13-keyboard-solarized-dark 150 "$playing" "$work/skin.store" "$inputs/keyboard.txt"
# The level list: six levels finished, each with its best, playing the seventh; in two skins.
list_store() {
    printf 'quorvel-store 1\ni Quorvel.LastFinishedPuzzle %d\n' $((first + 5)) >"$2"
    local level best=(1 4 3 9 4 12)
    for level in 0 1 2 3 4 5; do
        printf 'i Quorvel.BestScore.Puzzle#%d %d\n' $((first + level)) "${best[level]}" >>"$2"
    done
    printf 's Quorvel.Skin %s\nend 8\n' "${1// /%20}" >>"$2"
}
list_store Light "$work/list.store"
shot 14-level-list 110 $((first + 6)) "$work/list.store" "$inputs/level_list.txt"
list_store "Solarized Dark" "$work/list.store"
shot 15-level-list-solarized-dark 110 $((first + 6)) "$work/list.store" "$inputs/level_list.txt"
largest=$(node -e 'console.log(require(process.argv[1]).scenes.length - 1)' "$QUORVEL_ROOT/data/build_list.json")
n=16
for skin in Light Dark "Solarized Light" "Solarized Dark" Google; do
    printf 'quorvel-store 1\ns Quorvel.Skin %s\ni Quorvel.Settings.ColorMarks 1\nend 2\n' "${skin// /%20}" >"$work/marks.store"
    shot "$(printf '%02d' "$n")-marks-$(tr 'A-Z ' 'a-z-' <<<"$skin")" 200 "$largest" "$work/marks.store" ""
    n=$((n + 1))
done
shot 21-settings 130 "$playing" "" "$inputs/settings.txt"
shot 22-hint 150 "$playing" "" "$inputs/hint.txt"
# The solved screen at par (the fewest moves), and four moves over it: the first square turned
# round once before the same moves.
shot 23-solved-par "$solved_frame" "$first" "" "$work/solve.txt"
{
    for k in 0 1 2 3; do echo "$((60 + 30 * k)) cell 0 0"; done
    awk '$1 ~ /^[0-9]+$/ { $1 += 120 } { print }' "$work/solve.txt"
} >"$work/over.txt"
shot 24-solved-over-par $((solved_frame + 120)) "$first" "" "$work/over.txt"
echo "$count screenshots in $out"
