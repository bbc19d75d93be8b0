#!/usr/bin/env bash
# tools/monkey.sh BUILD_DIR MINUTES_EACH RUNS [FIRST_SEED]: the monkey over RUNS seeds from FIRST_SEED (1), from fresh and rich saves, on
# the desktop and as a phone, each run in a fresh data folder. Fails on a crash, a hang, lost progress or an
# error logged (other than the refusals below); prints one line a run and the simulated hours in all.
set -euo pipefail
build=${1:-build}
minutes=${2:-10}
runs=${3:-8}
first=${4:-1}
playtest="$build/bin/velmora-playtest"
total=0
failed=0
# Errors the game logs by design when keys come faster than a player could press them: a second scene load
# asked for while one runs is refused.
allowed=("Loading in process!")
for ((seed = first; seed < first + runs; ++seed)); do
    flags=()
    ((seed % 2 == 0)) && flags+=(--rich)
    common=()
    ((seed % 4 == 3 || seed % 4 == 0)) && common+=(--phone)
    data=$(mktemp -d)
    if ! line=$("$playtest" --data-dir "$data" --seed "$seed" "${common[@]}" monkey --minutes "$minutes" "${flags[@]}" \
        2>"$data/log" | tail -1); then
        echo "seed $seed ${common[*]} ${flags[*]}: FAILED" >&2
        tail -20 "$data/log" >&2
        failed=1
    elif grep -F '[error]' "$data/log" | grep -qvF "${allowed[@]/#/-e}"; then
        echo "seed $seed ${common[*]} ${flags[*]}: errors logged: $line" >&2
        grep -F '[error]' "$data/log" | sort | uniq -c | head >&2
        failed=1
    else
        echo "seed $seed ${common[*]} ${flags[*]}: $(grep -o '"windows_seen": [0-9]*' <<<"$line"), $(grep -o '"races_started": [0-9]*' <<<"$line")"
    fi
    rm -rf "$data"
    total=$(awk -v t="$total" -v m="$minutes" 'BEGIN { print t + m }')
done
awk -v t="$total" 'BEGIN { printf "monkey: %.1f simulated hours\n", t / 60 }'
exit $failed
