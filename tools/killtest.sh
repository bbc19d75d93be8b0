#!/usr/bin/env bash
# Kills the save tool at random points while it saves, a few hundred times, and checks after every kill
# that the next start finds the old or the new progress: the money is the last saved value or the one being
# saved, the car file matches it, no file was rejected and no box told of damage. At the end the progress
# file is read by the second implementation of the format (tools/savetool/progress_format.py).
#
#     tools/killtest.sh [kills] [build folder]      defaults: 300, build; WINDOW=ms sets the longest run

set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-300}
build=${2:-build}
window=${WINDOW:-400}
tool="$build/bin/velmora-savetool"
[ -x "$tool" ] || { echo "killtest: $tool is not built" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

during_save=0    # kills that landed between "saving" and "saved"
during_start=0   # kills before the tool had loaded the progress
failures=0
previous=""
car_save=""      # the save whose value the car file holds

for ((i = 1; i <= kills; i++)); do
    "$tool" --data-dir "$data" save >"$work/out" 2>"$work/err" &
    pid=$!
    # 0 to WINDOW ms (400): the start takes about 30 ms, one save a few milliseconds.
    ms=$((RANDOM % window))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    loaded=$(sed -n 's/^loaded //p' "$work/out" | tail -n 1)
    saving=$(sed -n 's/^saving //p' "$work/out" | tail -n 1)
    saved=$(sed -n 's/^saved //p' "$work/out" | tail -n 1)
    last=$(tail -n 1 "$work/out")
    if [ -z "$loaded" ]; then
        during_start=$((during_start + 1))
    elif [[ "$last" == saving* ]]; then
        during_save=$((during_save + 1))
    fi

    read -r _ money _ car _ boxes _ rejected < <("$tool" --data-dir "$data" check 2>"$work/check-err")
    old=${saved:-${loaded:-$previous}}
    new=${saving:-$old}
    ok=1
    if [ -n "${old:-}" ] && { [ "$money" -lt "$old" ] || [ "$money" -gt "$new" ]; }; then ok=0; fi
    if [ "$boxes" -ne 0 ] || [ "$rejected" -ne 0 ]; then ok=0; fi
    # The car file is written after the progress file of the same save, so it may lag behind the money by
    # the saves that were killed in between, but never behind a save that finished. It holds the last two
    # digits of the money of its save: find that save between the last finished one and the one in hand.
    floor=${saved:-$car_save}
    found=""
    if [ "$car" -eq -1 ]; then
        [ -z "$floor" ] && found=none
    else
        for ((s = ${new:-0}; s >= ${floor:-0}; s--)); do
            if [ $((s % 100)) -eq "$car" ]; then found=$s; break; fi
        done
    fi
    if [ -z "$found" ]; then ok=0; elif [ "$found" != none ]; then car_save=$found; fi
    if [ "$ok" -eq 0 ]; then
        failures=$((failures + 1))
        echo "kill $i: money $money (old ${old:-none}, new ${new:-none}), car $car, boxes $boxes, rejected $rejected" >&2
        cat "$work/err" "$work/check-err" >&2
    fi
    previous=$money
done

seed=$(python3 -c 'import json; print(json.load(open("content/services.json"))["SavePassSeed"])')
decoded="no progress file"
if [ -f "$data/Saves/local_player.sav" ]; then
    decoded=$(python3 tools/savetool/progress_format.py decode "$data/Saves/local_player.sav" --seed "$seed" |
        python3 -c 'import json, sys; print(json.load(sys.stdin)["CryptoMoney"])')
fi
if [ "$decoded" != "$previous" ] && [ "$decoded" != "no progress file" ]; then
    failures=$((failures + 1))
    echo "the second reader finds money $decoded, the game $previous" >&2
fi
leftovers=$(find "$data" -name '.*.tmp-*' | wc -l)

echo "kills: $kills, during a save: $during_save, during the start: $during_start"
echo "final money: $previous (the second reader agrees: $decoded); unfinished temporary files left: $leftovers"
echo "failures: $failures"
[ "$failures" -eq 0 ]
