#!/usr/bin/env bash
# Scripted play of the real game: a new player reaches a race and its results by Enter alone, the reward is
# still there after a restart, and pause with continue, restart and leave works more than once.
# Usage: tools/script-test.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
play="$build/bin/velmora-playtest"
scripts="$(dirname "$0")/../tests/scripts"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() {
    echo "script-test: $1" >&2
    exit 1
}
field() {  # the value of a JSON number field in the last line of $1
    tail -n 1 "$1" | sed -n "s/.*\"$2\": \([0-9.-]*\).*/\1/p"
}

"$play" --data-dir "$data" script "$scripts/first-race.txt" >"$data/first.json" 2>"$data/first.log" ||
    { tail -n 20 "$data/first.log" >&2; fail "the first race did not reach the menu again"; }
grep -q '"window": "EndGameWindow_Race"' "$data/first.json" || fail "no results window"
grep -q '"window": "MainMenuWindow"' <(tail -n 1 "$data/first.json") || fail "the results did not lead to the menu"
money=$(field "$data/first.json" money)
reward=$(grep '"window": "EndGameWindow_Race"' "$data/first.json" | tail -n 1 | sed -n 's/.*"REWARD", "\$\([0-9]*\)".*/\1/p')
[ -n "$reward" ] || fail "the results show no reward"
[ "$money" -eq $((7500 + reward)) ] || fail "the results promised \$$reward, but the money is $money"
! grep -q '\[error\]' "$data/first.log" || { grep '\[error\]' "$data/first.log" >&2; fail "errors logged"; }

"$play" --data-dir "$data" script "$scripts/after-restart.txt" >"$data/again.json" 2>"$data/again.log" ||
    fail "the restarted game did not reach the menu"
[ "$(field "$data/again.json" money)" = "$money" ] || fail "the money was not kept over a restart; pause, continue, restart and leave work"

"$play" --data-dir "$data" script "$scripts/pause-loop.txt" >"$data/pause.json" 2>"$data/pause.log" ||
    { tail -n 20 "$data/pause.log" >&2; fail "pause, continue, restart and leave did not end in the menu"; }
! grep -q '\[error\]' "$data/pause.log" || { grep '\[error\]' "$data/pause.log" >&2; fail "errors logged"; }
echo "ok   first race paid \$$reward as shown, kept over a restart; pause, continue, restart and leave work"
