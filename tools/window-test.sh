#!/usr/bin/env bash
# The real game in a window on a virtual display with no sound card, driven by real key presses: a new
# player goes from the start scene through the difficulty, One player, the first series and its first event
# into a race, pauses it, leaves it for the main menu and quits through the menu's Exit. The game must end
# by itself with status 0, each scene must have loaded and nothing may be logged as an error.
# Every step waits for the game's own log line (a scene loaded, a window open), so a slow machine only
# takes longer; each wait and the whole run are bounded.
# Usage: tools/window-test.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
if [ -z "${VELMORA_WINDOW_TEST_DISPLAY:-}" ]; then
    export VELMORA_WINDOW_TEST_DISPLAY=1
    exec timeout --kill-after=10 600 xvfb-run -a -s '-screen 0 1280x720x24' "$0" "$@"
fi

game="$build/bin/velmora"
data=$(mktemp -d)
log="$data/game.log"
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$data"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "window-test: $1" >&2
    [ -f "$log" ] && tail -n 30 "$log" >&2
    exit 1
}

# There is no sound card: the game runs silent.
"$game" --data-dir "$data" >"$log" 2>&1 &
pid=$!

mark=0
# Remembers where the log stands; `await` only looks at lines written after it.
note() { mark=$(wc -l <"$log"); }
# Waits until a line after the mark holds the fixed text $1, at most $2 seconds (default 120).
await() {
    local limit=$((${2:-120} * 10))
    for ((i = 0; i < limit; i++)); do
        tail -n "+$((mark + 1))" "$log" | grep -qF -- "$1" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for: $1"
        sleep 0.1
    done
    fail "not seen within ${2:-120} s: $1"
}
# Real key presses, each in a frame of its own: after each key, F12 asks the game for a screenshot, which
# it logs once that frame is done, so a slow machine cannot fold two presses into one frame.
press() {
    local shots
    for key in "$@"; do
        xdotool key "$key"
        shots=$(grep -c '^\[info\] Screenshot' "$log" || true)
        xdotool key F12
        for ((i = 0; i < 600; i++)); do
            [ "$(grep -c '^\[info\] Screenshot' "$log" || true)" -gt "$shots" ] && break
            kill -0 "$pid" 2>/dev/null || fail "the game ended after the key $key"
            sleep 0.1
        done
        [ "$(grep -c '^\[info\] Screenshot' "$log" || true)" -gt "$shots" ] || fail "no frame after the key $key"
    done
}

await "Scene 'Start' loaded"
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1) || true
[ -n "$wid" ] || fail "no window named Velmora"
xdotool windowfocus --sync "$wid" || fail "the window takes no keyboard focus"

note && xdotool key space && await "Window 'SelectDiffAiInStartWindow' open"
note && press Return && await "Window 'MainMenuWindow' open"
note && press Return && await "Window 'SelectTracksGroupWindow' open"
note && press Return && await "Window 'SelectTrackWindow' open"
note && press Return && await "is initialized"
sleep 5  # the countdown, then some racing

note && press Escape && await "Window 'MainPauseWindow' open"
note && press Down Down Down Return && await "Window 'MainMenuWindow' open"  # Continue, Restart, Settings, Leave
note && press Down Down Down Down && xdotool key Return  # One player, Two players, Garage, Settings, Exit: the game ends

for ((i = 0; i < 300; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Exit in the main menu did not end the game within 30 s"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"

scenes=$(grep -c "Scene '.*' loaded" "$log" || true)
[ "$scenes" -ge 4 ] || fail "only $scenes scene loads logged (start, menu, race, menu)"
! grep -q '^\[error\]' "$log" || { grep '^\[error\]' "$log" >&2; fail "errors logged"; }
echo "ok   the game in a window: keys led into a race, pause left it for the menu, Exit quit it cleanly"
