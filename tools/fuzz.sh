#!/usr/bin/env bash
# Fuzzes every reader of player and outside data for a while, each seeded with its content files and with
# a save the game's progress facade writes:
#     tools/fuzz.sh [BUILD_DIR] [SECONDS_EACH] [SEED]
# FUZZ_JOBS (default 1) readers are fuzzed side by side.
# The sanitiser build (build-asan) catches the most. A fault leaves its input as fuzz-TARGET-SEED.bin in
# $FUZZ_OUT (default: the current folder); `velmora-fuzz TARGET --replay FILE` reads it again.
set -euo pipefail
build=$(realpath "${1:-build-asan}")
seconds=${2:-60}
seed=${3:-1}
out=$(realpath "${FUZZ_OUT:-.}")
cd "$(dirname "$0")/.."
fuzz="$build/bin/velmora-fuzz"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bin/velmora-savetool" --data-dir "$work/data" save --count 3 >/dev/null
mapfile -t saves < <(find "$work/data" -name '*.sav')
mapfile -t cars < <(find "$work/data" -name '*.car')

fuzz_one() {
    local target=$1 seeds=()
    case $target in
        progress | progress-record) seeds=("${saves[@]}") ;;
        car) seeds=("${cars[@]}") ;;
    esac
    if ! nice -n 10 "$fuzz" "$target" --seconds "$seconds" --seed "$seed" --out "$out" "${seeds[@]}" \
        >"$work/$target.log" 2>&1; then
        echo "fuzz: $target fell" >&2
        cat "$work/$target.log" >&2
        return 1
    fi
    cat "$work/$target.log"
}

status=0
jobs=${FUZZ_JOBS:-1}
running=()
for target in $("$fuzz" --list | cut -d' ' -f1); do
    fuzz_one "$target" &
    running+=($!)
    if ((${#running[@]} >= jobs)); then
        wait "${running[0]}" || status=1
        running=("${running[@]:1}")
    fi
done
for pid in "${running[@]}"; do
    wait "$pid" || status=1
done
exit $status
