#!/usr/bin/env bash
# Scripted play of the real game: a new player reaches a race and its results by Enter alone, the reward is
# still there after a restart, pause with continue, restart and leave works more than once, and the garage
# buys a car, a body kit, rims, an engine step and a tuning that stay bought over a restart and race.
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
# The garage: a car bought after its question is kept over a restart and raced; a body kit, rims and an
# engine step bought by pad, mouse and keys; previews left with back cost nothing.
garage=$(mktemp -d)
trap 'rm -rf "$data" "$garage"' EXIT
"$play" --data-dir "$garage" script "$scripts/garage-car.txt" >"$garage/car.json" 2>"$garage/car.log" ||
    { tail -n 20 "$garage/car.log" >&2; fail "the car purchase did not end in the menu"; }
grep '"window": "GarageMainWindow"' "$garage/car.json" | sed -n 2p | grep -q '"STRIVANE"' ||
    fail "back from a previewed car did not keep the old car"
[ "$(field "$garage/car.json" money)" = 0 ] || fail "the bought car was not paid for"
"$play" --data-dir "$garage" script "$scripts/garage-again.txt" >"$garage/again.json" 2>"$garage/again.log" ||
    fail "the restarted game did not race the bought car"
head -n 1 "$garage/again.json" | grep -q '"KITSURA"' || fail "the bought car was not kept over a restart"
grep -q 'Player for Kitsura is initialized' "$garage/again.log" || fail "the next race was not in the bought car"
"$play" --data-dir "$garage/parts" script "$scripts/garage-parts.txt" >"$garage/parts.json" 2>"$garage/parts.log" ||
    { tail -n 20 "$garage/parts.log" >&2; fail "the garage's parts did not end in the menu"; }
grep -q '"ALL-WHEEL DRIVE", "\$9000"' "$garage/parts.json" && grep -q '"You need \$9000."' "$garage/parts.json" ||
    fail "the drive type out of reach was not offered with its price and refused"
[ "$(field "$garage/parts.json" money)" = 1100 ] || fail "body kit, rims and engine step did not cost 4000, 1200 and 1200"
"$play" --data-dir "$garage/parts" script "$scripts/garage-parts-again.txt" >"$garage/parts-again.json" \
    2>"$garage/parts-again.log" || fail "the restarted game did not race the dressed car"
for kept in '"BODY 2", "✓"' '"WHEELS 2", "✓"' '"ENGINE 2", "✓"' '"15%"'; do
    grep -q "$kept" "$garage/parts-again.json" || fail "$kept was not kept over a restart"
done
grep -q 'Player for Strivane is initialized' "$garage/parts-again.log" || fail "the dressed car did not race"
! grep -q '\[error\]' "$garage/car.log" "$garage/parts.log" || fail "errors logged in the garage"
"$play" --data-dir "$garage/paint" script "$scripts/garage-paint.txt" >"$garage/paint.json" 2>"$garage/paint.log" ||
    { tail -n 20 "$garage/paint.log" >&2; fail "painting and decals did not end in the menu"; }
grep '"window": "Paint_UI"' "$garage/paint.json" | sed -n 4p | grep -q '"GLOSS", "75"' ||
    fail "back with no did not undo the previewed gloss"
grep -q '"LAYER 2: SPORT STRIPES 1"' <(grep SelectDecalLayerWindow "$garage/paint.json" | tail -n 1) ||
    fail "the decal laid by pad did not move to the second layer"
! grep -q '\[error\]' "$garage/paint.log" || fail "errors logged while painting"
"$play" --data-dir "$garage/paint" script "$scripts/garage-paint-again.txt" >"$garage/paint2.json" 2>"$garage/paint2.log" ||
    fail "the restarted game did not race the painted car"
head -n 1 "$garage/paint2.json" | grep -q '"GLOSS", "85"' || fail "the body's gloss was not kept over a restart"
sed -n 2p "$garage/paint2.json" | grep -q '"LAYER 2: SPORT STRIPES 1"' || fail "the moved decal was not kept over a restart"
tail -n 1 "$garage/paint2.json" | grep -q '"scene": "Orveline"' || fail "the painted car did not reach the next race"
echo "ok   first race paid \$$reward as shown, kept over a restart; pause, continue, restart and leave work; the garage buys, paints, lays decals, keeps and races"
