#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while the bot plays and saves, N times, and after
# each kill checks the save: SQLite's integrity check must pass, and the game must start with
# progress no older than the last save it reported.
#
#   scripts/crash_test.sh [N] [--build DIR] [--seed S]
#
#   N          kills (default 20)
#   --build    the build folder holding bin/neon-sim (default build)
#   --seed S   seed of the kill moments (default: random; printed, so a run can be repeated)
#
# Prints the counts: kills, kills during a write (a journal was left beside the save), corrupt
# files and runs that lost progress. Exit status 0 only if none was corrupt and none lost progress.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

kills_wanted=20
build_dir=build
seed=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build_dir="$2"; shift ;;
        --seed) seed="$2"; shift ;;
        -h | --help)
            awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
            exit 0
            ;;
        *)
            [[ "$1" =~ ^[0-9]+$ ]] || { echo "crash_test: unknown argument $1 (see --help)" >&2; exit 2; }
            kills_wanted="$1"
            ;;
    esac
    shift
done
sim="$build_dir/bin/neon-sim"
[ -x "$sim" ] || { echo "crash_test: $sim is not built (cmake --build $build_dir --target neon-sim)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "crash_test: needs the sqlite3 shell (scripts/setup.sh installs it)" >&2; exit 2; }
[ -n "$seed" ] || seed=$((RANDOM * 32768 + RANDOM))
RANDOM=$seed
echo "crash_test: $kills_wanted kills, seed $seed"

work="$(mktemp -d "${TMPDIR:-/tmp}/neon-crash-XXXXXX")"
trap 'rm -rf "$work"' EXIT
save="$work/save.db"

kills=0
during_write=0
corrupt=0
lost=0
saved_index=-1  # level index of the last save the game reported

for ((i = 1; i <= kills_wanted; ++i)); do
    log="$work/run.log"
    # The bot plays on from the saved level; a few levels are plenty for one run.
    "$sim" --save "$save" --bot 1000 --log --seed "$i" >"$log" 2>&1 &
    pid=$!
    # A moment between 0 and 2 s: start-up, play, the level end and its save all get hit.
    sleep "$((RANDOM % 2)).$(printf '%03d' $((RANDOM % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kills=$((kills + 1))
    [ -s "$save-journal" ] && during_write=$((during_write + 1))

    # The last save this run reported, if any.
    reported="$(grep -Eo 'Saved: level index [0-9]+' "$log" | tail -n 1 | grep -Eo '[0-9]+$' || true)"
    [ -z "$reported" ] || saved_index="$reported"

    # SQLite's own verdict, after it rolled back any journal left by the kill (as the game's
    # first read does).
    if [ -e "$save" ]; then
        verdict="$(sqlite3 "$save" 'PRAGMA integrity_check;' 2>&1 || true)"
        if [ "$verdict" != "ok" ]; then
            corrupt=$((corrupt + 1))
            echo "crash_test: kill $i left a corrupt save: $verdict" >&2
            cp "$save" "$work/../neon-crash-corrupt-$seed-$i.db" 2>/dev/null || true
        fi
    fi

    # The game starts where the last reported save left it (or later, if a save it had no time
    # to report made it to the file).
    state="$("$sim" --save "$save" --frames 1 --state --log 2>"$work/start.log" || true)"
    if grep -q 'save.db.corrupt-' "$work/start.log"; then
        corrupt=$((corrupt + 1))
        echo "crash_test: after kill $i the game could not use its save:" >&2
        grep 'save.db.corrupt-' "$work/start.log" >&2
    fi
    index="$(grep -Eo '"level_index": *-?[0-9]+' <<<"$state" | grep -Eo '\-?[0-9]+$' || echo -1)"
    if [ "$saved_index" -ge 0 ] && [ "$index" -lt "$saved_index" ]; then
        lost=$((lost + 1))
        echo "crash_test: after kill $i the game started at level index $index, the last save had $saved_index" >&2
    fi
    [ "$index" -lt 0 ] || [ "$index" -lt "$saved_index" ] || saved_index="$index"
done

echo "kills: $kills"
echo "kills during a write: $during_write"
echo "corrupt files: $corrupt"
echo "lost progress: $lost"
echo "last level index saved: $saved_index"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ]
