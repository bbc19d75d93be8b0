#!/usr/bin/env bash
# Fuzzes every reader of player and outside data for a while, each seeded with its content files and with
# a save the game's progress facade writes:
#     tools/fuzz.sh [BUILD_DIR] [SECONDS_EACH] [SEED]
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

status=0
for target in $("$fuzz" --list | cut -d' ' -f1); do
    seeds=()
    case $target in
        progress | progress-record) seeds=("${saves[@]}") ;;
        car) seeds=("${cars[@]}") ;;
    esac
    if ! nice -n 10 "$fuzz" "$target" --seconds "$seconds" --seed "$seed" --out "$out" "${seeds[@]}"; then
        echo "fuzz: $target fell" >&2
        status=1
    fi
done
exit $status
