#!/usr/bin/env bash
# The store survives what a phone does to a game: the debug build's quorvel, changing the skin
# (a save of the whole store) every other frame on a store of a few thousand keys, is killed with
# SIGKILL at random moments; then two games save into one store at once while it is read again
# and again. After every kill and every round, and at every read in between, the store must read
# back whole: the game opens it without a word and finds every key in it. Last, a game playing a
# level is killed at random moments: each start after a kill must resume the level on the board its
# kept moves make, the last kept or, for a kill in the middle of a save, the one before, never a mix.
#
#   QUORVEL_RELIABILITY_KILLS (30), QUORVEL_RELIABILITY_ROUNDS (3): how many of each
#   QUORVEL_RELIABILITY_SEED: replays the kill moments of an earlier run (it prints its seed)
#   QUORVEL_RELIABILITY_GAME: the binary to try (the debug build's by default)
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../lib.sh"
cd "$QUORVEL_ROOT"

game=${QUORVEL_RELIABILITY_GAME:-build/presets-debug/app/quorvel}
kills=${QUORVEL_RELIABILITY_KILLS:-30}
rounds=${QUORVEL_RELIABILITY_ROUNDS:-3}
seed=${QUORVEL_RELIABILITY_SEED:-$((RANDOM * 32768 + RANDOM))}
fillers=3000
[[ -x $game ]] || die "no game at $game: build the debug preset first"
RANDOM=$seed
echo "seed $seed (QUORVEL_RELIABILITY_SEED=$seed replays these kill moments)"

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The game's own scenes and one small level: the start-up is quick, the saves are the run.
mkdir -p "$work/content/scenes" "$work/content/levels"
cp data/scenes/main.json data/scenes/end.json "$work/content/scenes/"
cp tests/e2e/levels/first.json "$work/content/levels/"
echo '{"scenes": ["scenes/main.json", "", "scenes/end.json", "levels/first.json"]}' >"$work/content/build_list.json"

# The menu opened, then the skin button tapped every other frame.
{
    echo "30 tap Canvas/MenuButton"
    for frame in $(seq 60 2 398); do echo "$frame tap Canvas/MenuPanel/ColorsStyleButton"; done
} >"$work/skins.txt"

store=$work/progress.store
fill_store() {
    {
        echo "quorvel-store 1"
        for ((k = 0; k < fillers; k++)); do echo "i Quorvel.Filler$k $k"; done
        echo "end $fillers"
    } >"$store"
}

saving_game() {
    "$game" --headless --content "$work/content" --store "$store" --frames 400 --input "$work/skins.txt" \
        2>>"$work/saving.log" &
    pids+=($!)
}

reads=0
# The store reads back whole: the game opens it without a warning and every filler key is there.
check_store() {
    local when=$1 said
    reads=$((reads + 1))
    said=$("$game" --headless --content "$work/content" --store "$store" --frames 0 --dump "$work/dump.json" 2>&1) ||
        die "$when: the game could not open the store: $said"
    [[ -z $said ]] || die "$when: the store did not read back whole: $said"
    local found
    found=$(grep -c '"Quorvel.Filler' "$work/dump.json" || true)
    ((found == fillers)) || die "$when: the store holds $found of its $fillers keys"
}

# The same, many times faster, for the reads between two games' saves: the file is one whole store
# (its header, its records and the end record that counts them), read in one go.
quick_reads=0
check_file() {
    quick_reads=$((quick_reads + 1))
    awk 'NR == 1 { head = $0 } { last = $0 } END { exit !(head == "quorvel-store 1" && last == "end " NR - 2) }' \
        "$store" || die "$1: the store file was not one whole store"
}

sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One whole run of START first, so that the kills fall anywhere in a run as long whatever the build
# and the machine; then KILLS runs of it, each killed at a random moment and followed by CHECK.
# Sets run_ms and mid_run.
kill_runs() {
    local start=$1 check=$2 log=$3 started kill
    started=$(now_ms)
    "$start"
    wait "${pids[-1]}" || die "a whole run failed: $(head -n 1 "$log")"
    unset 'pids[-1]'
    run_ms=$(($(now_ms) - started))
    "$check" "after a whole run"
    mid_run=0
    for ((kill = 1; kill <= kills; kill++)); do
        "$start"
        sleep_ms $(((RANDOM * 32768 + RANDOM) % (run_ms + 1)))
        if kill -KILL "${pids[-1]}" 2>/dev/null; then mid_run=$((mid_run + 1)); fi
        wait "${pids[-1]}" 2>/dev/null || true
        unset 'pids[-1]'
        "$check" "after kill $kill"
    done
}

step "$kills kills of a game mid-save"
fill_store
kill_runs saving_game check_store "$work/saving.log"
# A write cut short leaves its temporary file behind (the next start sweeps it once it is old).
cut=$(find "$work" -maxdepth 1 -name 'progress.store.tmp-*' | wc -l)
echo "$mid_run of $kills kills landed while the game ran ($run_ms ms a run), $cut of them in the middle of a write;" \
    "the store read back whole after each"

step "$rounds rounds of two games saving into one store at once"
for ((round = 1; round <= rounds; round++)); do
    fill_store
    saving_game
    saving_game
    while kill -0 "${pids[0]}" 2>/dev/null || kill -0 "${pids[1]}" 2>/dev/null; do
        for ((k = 0; k < 20; k++)); do check_file "round $round, while both saved"; done
        check_store "round $round, while both saved"
    done
    wait "${pids[@]}" 2>/dev/null || true
    pids=()
    check_store "after round $round"
    # A save that fails says so: both games must have saved every time.
    [[ ! -s $work/saving.log ]] || die "round $round: a game said: $(head -n 1 "$work/saving.log")"
done
echo "$reads reads of the store by the game and $quick_reads of its file in all, every one whole"

# Three turns of the one square, then undo and redo in turn: the level is never solved on the way,
# and every turn is a save of the kept level.
{
    for frame in 45 75 105; do echo "$frame cell 0 0"; done
    for frame in $(seq 135 30 375); do
        if (((frame / 30) % 2)); then echo "$frame key z"; else echo "$frame key y"; fi
    done
} >"$work/moves.txt"

playing_game() {
    "$game" --headless --content "$work/content" --store "$store" --frames 400 --input "$work/moves.txt" \
        2>>"$work/playing.log" &
    pids+=($!)
}

# The square's four dots after N turns from the level's start, as a run with no kills shows them.
declare -a turned
for ((n = 0; n < 4; n++)); do
    rm -f "$store"
    input=$(for ((k = 0; k < n; k++)); do echo "$((45 + 30 * k)) cell 0 0"; done)
    "$game" --headless --content "$work/content" --store "$store" --frames 160 --input <(echo "$input") \
        --dump "$work/dump.json" 2>>"$work/playing.log" || die "a run turning the square $n times failed"
    turned[n]=$(jq -c '.board.moving' "$work/dump.json")
done

# The level resumes on its start turned through the moves kept, and says nothing of starting afresh.
check_resumed() {
    local when=$1 said made rows kept
    said=$("$game" --headless --content "$work/content" --store "$store" --frames 3 --dump "$work/dump.json" 2>&1) ||
        die "$when: the game could not open the store: $said"
    [[ -z $said ]] || die "$when: the game said: $said"
    [[ $(jq '.log | length' "$work/dump.json") == 0 ]] || die "$when: $(jq -r '.log[0]' "$work/dump.json")"
    made=$(jq '.board.movesList | length' "$work/dump.json")
    rows=$(jq -c '.board.moving' "$work/dump.json")
    [[ $rows == "${turned[made % 4]}" ]] || die "$when: $made moves kept, but the board is $rows, not ${turned[made % 4]}"
    # The kept level's fields: version, level, start, moves made ("i,j;i,j" or "-"), undone, hint.
    read -r -a kept <<<"$(jq -r '.store["Quorvel.Play"] // ""' "$work/dump.json")"
    ((${#kept[@]} == 0)) && { ((made == 0)) || die "$when: $made moves resumed with no level kept"; return 0; }
    [[ ${kept[0]} == play1 && ${kept[1]} == 3 ]] || die "$when: the kept level reads ${kept[*]}"
    local count=0
    [[ ${kept[3]} == - ]] || count=$(($(tr -cd ';' <<<"${kept[3]}" | wc -c) + 1))
    ((count == made)) || die "$when: $count moves kept but $made resumed"
    ((made == 0)) || resumed=$((resumed + 1))
}

step "$kills kills of a game mid-level"
rm -f "$store"
resumed=0
kill_runs playing_game check_resumed "$work/playing.log"
# The whole run ends mid-level with moves kept: a game that kept nothing would pass every check.
((resumed > 0)) || die "no start resumed a move: the level in play is not kept"
[[ ! -s $work/playing.log ]] || die "a game that played said: $(head -n 1 "$work/playing.log")"
echo "$mid_run of $kills kills landed while the game played ($run_ms ms a run); after each the level resumed" \
    "on the board of its kept moves ($resumed times with moves kept)"
