#!/usr/bin/env bash
# Scripted play of the real game, each flow on a fresh data folder:
#   keys   a new player reaches a race and its results by Enter alone; the reward is still there after a restart
#   pad    the same with a pad alone
#   mouse  the same with the mouse for the menus
#   pause  pause with continue, restart and leave, again and again, then the menu
#   garage a car bought after its question, a body kit, rims, an engine step and a tuning, bought by pad,
#          mouse and keys, stay bought over a restart and race; previews show on the car at once, and left
#          with back they cost nothing and leave car and car file as they were; the body and wheels painted,
#          the all-wheel drive bought, a decal laid and moved a layer, all kept and worn in the next race;
#          with a fortune, the dearest car bought by pad and all eight tuning values set by mouse and kept
#   settings a language waits for apply, shows at once and stays over a restart, one answered no is dropped;
#          a key rebound in the key bindings window drives the car, also after a restart
#   split  two players, with two pads and then on one keyboard, each drive only their own car in split
#          screen, and both race to the results
#   phone  as a phone, touches alone lead from the start through a race to the results in each of the three
#          steering modes (buttons, tilt, on-screen wheel), the mode chosen by touch in the settings
# Usage: tools/script-test.sh [BUILD_DIR] [FLOW...]   (all flows when none is named)
set -euo pipefail
build=${1:-build}
shift || true
flows=("$@")
[ ${#flows[@]} -gt 0 ] || flows=(keys pad mouse pause garage settings split phone)
play="$build/bin/velmora-playtest"
scripts="$(dirname "$0")/../tests/scripts"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
    echo "script-test: $1" >&2
    exit 1
}
field() {  # the value of a JSON number field in the last line of $1
    tail -n 1 "$1" | sed -n "s/.*\"$2\": \([0-9.-]*\).*/\1/p"
}
# Runs script $2 on data folder $1; its states go to $1/$3.json, its log to $1/$3.log, which must hold no
# error unless $4 is "errors-allowed".
run() {
    "$play" --data-dir "$1" script "$scripts/$2" >"$1/$3.json" 2>"$1/$3.log" ||
        { tail -n 20 "$1/$3.log" >&2; fail "$2 stopped"; }
    [ "${4:-}" = errors-allowed ] || ! grep -q '\[error\]' "$1/$3.log" ||
        { grep '\[error\]' "$1/$3.log" >&2; fail "$2: errors logged"; }
}
# The Nth `look` line of $1; the shown car's part of a look line, its car file's part, and a field of
# either part.
look() { grep '^{"look"' "$1" | sed -n "$2p"; }
car_of() { sed 's/^{"look": "[a-z]*", //; s/, "file": .*//' <<<"$1"; }
file_of() { sed 's/.*"file": //' <<<"$1"; }
of() { grep -o "\"$2\": \(\"[^\"]*\"\|[^,}]*\)" <<<"$1" | head -n 1 | sed 's/^"[^"]*": //'; }
# Fails with $3 unless the looks $1 and $2 match; $4 is car_of or file_of to compare a part only.
same() { [ "$(${4:-echo} "$1")" = "$(${4:-echo} "$2")" ] || { printf '%s\n%s\n' "$1" "$2" >&2; fail "$3"; }; }

# A first race by script $2, then the game started again by script $3: the results show a reward, the
# money grows by it, and the restarted game still has it.
first_race() {
    local data="$root/$1"
    mkdir -p "$data"
    run "$data" "$2" first
    grep -q '"window": "EndGameWindow_Race"' "$data/first.json" || fail "$2: no results window"
    grep -q '"window": "MainMenuWindow"' <(tail -n 1 "$data/first.json") || fail "$2: the results did not lead to the menu"
    local money reward
    money=$(field "$data/first.json" money)
    reward=$(grep '"window": "EndGameWindow_Race"' "$data/first.json" | tail -n 1 |
        sed -n 's/.*"REWARD", "\$\([0-9]*\)".*/\1/p')
    [ -n "$reward" ] || fail "$2: the results show no reward"
    [ "$reward" -gt 0 ] || fail "$2: the first race paid nothing (place $(grep -o '"PLACE", "[0-9/]*"' "$data/first.json" | tail -n 1))"
    [ "$money" -eq $((7500 + reward)) ] || fail "$2: the results promised \$$reward, but the money is $money"
    run "$data" "$3" again
    [ "$(field "$data/again.json" money)" = "$money" ] || fail "$3: the money was not kept over a restart"
    echo "ok   $1: the first race paid \$$reward as shown, kept over a restart"
}

for flow in "${flows[@]}"; do
    case "$flow" in
        keys) first_race keys first-race.txt after-restart.txt ;;
        pad) first_race pad first-race-pad.txt after-restart-pad.txt ;;
        mouse) first_race mouse first-race-mouse.txt after-restart-mouse.txt ;;
        pause)
            mkdir -p "$root/pause"
            run "$root/pause" pause-loop.txt pause
            # Window and chosen button at each state: every pause starts on Continue unless the player
            # chose another button at the last pause of the same race.
            seen=$(sed -n 's/.*"window": "\([A-Za-z_]*\)", "message_box": [a-z]*, "focus": "\([A-Za-z]*\)".*/\1:\2/p' \
                "$root/pause/pause.json" | tr '\n' ' ')
            want="MainPauseWindow:Continue : MainPauseWindow:Restart MainPauseWindow:Continue MainPauseWindow:Restart"
            want+=" : MainPauseWindow:Exit MainPauseWindow:Exit MainMenuWindow:OnePlayer "
            [ "$seen" = "$want" ] || fail "pause-loop.txt: windows and choices were '$seen', not '$want'"
            # The first race, two restarts and the second race.
            race=$(sed -n 's/.*"scene": "\([^"]*\)", "window": "MainPauseWindow".*/\1/p' "$root/pause/pause.json" |
                head -n 1)
            loads=$(grep -c "Scene '$race' loaded" "$root/pause/pause.log" || true)
            [ "$loads" -eq 4 ] || fail "pause-loop.txt: the race scene loaded $loads times, not 4"
            echo "ok   pause: continue, restart and leave work, more than once"
            ;;
        garage)
            garage="$root/garage"
            mkdir -p "$garage/parts"
            run "$garage" garage-car.txt car
            grep '"window": "GarageMainWindow"' "$garage/car.json" | sed -n 2p | grep -q '"STRIVANE"' ||
                fail "back from a previewed car did not keep the old car"
            [ "$(field "$garage/car.json" money)" = 0 ] || fail "the bought car was not paid for"
            run "$garage" garage-again.txt again errors-allowed
            head -n 1 "$garage/again.json" | grep -q '"KITSURA"' || fail "the bought car was not kept over a restart"
            grep -q 'Player for Kitsura is initialized' "$garage/again.log" ||
                fail "the next race was not in the bought car"
            run "$garage/parts" garage-parts.txt parts
            grep -q '"ALL-WHEEL DRIVE", "\$6000"' "$garage/parts/parts.json" &&
                grep -q '"You need \$6000."' "$garage/parts/parts.json" ||
                fail "the drive type out of reach was not offered with its price and refused"
            [ "$(field "$garage/parts/parts.json" money)" = 1100 ] ||
                fail "body kit, rims and engine step did not cost 4000, 1200 and 1200"
            # Each preview shows on the car at once and leaves the file; back with "no" leaves both as they
            # were; apply writes the file.
            parts="$garage/parts/parts.json"
            for step in "1 body 2 kit" "4 wheels 5 rims" "8 engine_level 9 engine step"; do
                read -r before field shown what <<<"$step"
                b=$(look "$parts" "$before")
                p=$(look "$parts" "$shown")
                [ "$(of "$(car_of "$p")" "$field")" != "$(of "$(car_of "$b")" "$field")" ] ||
                    fail "the previewed $what did not show on the car at once"
                same "$b" "$p" "the previewed $what was written to the car file" file_of
                same "$b" "$(look "$parts" $((shown + 1)))" "back with no did not undo the previewed $what"
            done
            [ "$(of "$(file_of "$(look "$parts" 4)")" body)" = 1 ] || fail "the applied body kit is not in the car file"
            [ "$(of "$(file_of "$(look "$parts" 11)")" engine)" -gt "$(of "$(file_of "$(look "$parts" 8)")" engine)" ] ||
                fail "the bought engine step is not in the car file"
            run "$garage/parts" garage-parts-again.txt parts-again errors-allowed
            for kept in '"BODY 2", "✓"' '"WHEELS 2", "✓"' '"ENGINE 2", "✓"' '"15%"'; do
                grep -q "$kept" "$garage/parts/parts-again.json" || fail "$kept was not kept over a restart"
            done
            grep -q 'Player for Strivane is initialized' "$garage/parts/parts-again.log" ||
                fail "the dressed car did not race"
            menu=$(look "$garage/parts/parts-again.json" 1)
            race=$(look "$garage/parts/parts-again.json" 2)
            [ "$(of "$race" look)" = '"race"' ] || fail "garage-parts-again.txt: the last look is not in the race"
            same "$menu" "$race" "the car in the race does not wear what the garage shows" car_of
            same "$(car_of "$menu")" "$(car_of "$(look "$parts" 12)")" "the dressed and tuned car was not kept over a restart"
            mkdir -p "$garage/paint"
            run "$garage/paint" garage-paint.txt paint
            grep '"window": "Paint_UI"' "$garage/paint/paint.json" | sed -n 4p | grep -q '"GLOSS", "75"' ||
                fail "back with no did not undo the previewed gloss"
            grep -q '"LAYER 2: SPORT STRIPES 1"' <(grep SelectDecalLayerWindow "$garage/paint/paint.json" | tail -n 1) ||
                fail "the decal laid by pad did not move to the second layer"
            wheels=$(look "$garage/paint/paint.json" 2)
            [ "$(of "$(car_of "$wheels")" wheel_paint)" != "$(of "$(car_of "$(look "$garage/paint/paint.json" 1)")" wheel_paint)" ] ||
                fail "the wheels' paint chosen by mouse did not show at once"
            same "$(look "$garage/paint/paint.json" 1)" "$wheels" "the wheels' paint was stored before apply" file_of
            run "$garage/paint" garage-paint-again.txt paint2 errors-allowed
            head -n 1 "$garage/paint/paint2.json" | grep -q '"GLOSS", "85"' ||
                fail "the body's gloss was not kept over a restart"
            sed -n 2p "$garage/paint/paint2.json" | grep -q '"LAYER 2: SPORT STRIPES 1"' ||
                fail "the moved decal was not kept over a restart"
            grep -q '"ALL-WHEEL DRIVE", "✓"' <(grep '"window": "UpgradePartWindow"' "$garage/paint/paint.json") &&
                [ "$(grep '"window": "UpgradePartWindow"' "$garage/paint/paint.json" | field /dev/stdin money)" = 1500 ] ||
                fail "the all-wheel drive was not bought by mouse for \$6000"
            sed -n 3p "$garage/paint/paint2.json" | grep -q '"ALL-WHEEL DRIVE", "✓"' ||
                fail "the bought drive type was not kept over a restart"
            grep '"scene": "Orveline"' "$garage/paint/paint2.json" | grep -q '"speed_kmh"' ||
                fail "the painted car did not reach the next race"
            menu=$(look "$garage/paint/paint2.json" 1)
            race=$(look "$garage/paint/paint2.json" 2)
            [ "$(of "$race" look)" = '"race"' ] || fail "garage-paint-again.txt: the last look is not in the race"
            same "$menu" "$race" "the car in the race does not wear the paints and decals of the garage" car_of
            grep -q '"paint": "[0-9]* [0-9]* [0-9]* 0.85 ' <<<"$race" || fail "the race car lacks the body's gloss"
            grep -q '"decals": \["0: [^"]*", "[1-9]' <<<"$race" || fail "the race car lacks the decal of layer 2"
            [ "$(of "$race" drive)" = '"AWD"' ] || fail "the race car does not drive all four wheels"
            [ "$(of "$race" wheel_paint)" = "$(of "$(car_of "$wheels")" wheel_paint)" ] || fail "the race car's wheels lack their paint"
            # A fortune: the dearest car and its all-wheel drive bought by pad, all eight tuning rows set by
            # mouse; kept over a restart, shown row by row by keys, and raced.
            mkdir -p "$garage/rich"
            "$play" --data-dir "$garage/rich" script --rich "$scripts/garage-rich.txt" >"$garage/rich/rich.json" \
                2>"$garage/rich/rich.log" || { tail -n 20 "$garage/rich/rich.log" >&2; fail "garage-rich.txt stopped"; }
            ! grep -q '\[error\]' "$garage/rich/rich.log" || { grep '\[error\]' "$garage/rich/rich.log" >&2; fail "garage-rich.txt: errors logged"; }
            rich="$garage/rich/rich.json"
            [ "$(of "$(car_of "$(look "$rich" 1)")" car)" = '"Solvenza"' ] || fail "the previewed car did not show at once"
            [ "$(of "$(car_of "$(look "$rich" 2)")" car)" = '"Solvenza"' ] || fail "the bought car is not the shown car"
            [ "$(of "$(car_of "$(look "$rich" 3)")" drive)" = '"AWD"' ] ||
                fail "the previewed all-wheel drive did not show on the car"
            same "$(look "$rich" 2)" "$(look "$rich" 3)" "the previewed drive type was stored before it was bought" file_of
            awd=$(grep -o '"ALL-WHEEL DRIVE", "\$[0-9]*"' "$rich" | head -n 1 | sed 's/.*\$\([0-9]*\)"/\1/')
            [ "$(field "$rich" money)" -eq $((5007500 - 420000 - ${awd:-0})) ] ||
                fail "the car and its drive type did not cost \$420000 and the \$${awd:-?} shown"
            grep -q '"driveType": 1' <<<"$(file_of "$(look "$rich" 4)")" || fail "the bought drive type is not in the car file"
            # Four steps down on the ride height and up on the front camber show on the car, not in the file;
            # back with "no" puts the stored ones on the car again.
            previewed=$(look "$rich" 5)
            undone=$(look "$rich" 6)
            read -r _ _ _ _ height _ fcamber _ <<<"$(of "$(file_of "$previewed")" tuning | tr -d '"')"
            [ "$(of "$previewed" ride_height)" = $((height - 20)) ] && [ "$(of "$previewed" front_camber)" = $((fcamber + 20)) ] ||
                fail "the tuning did not preview on the car at once: $(car_of "$previewed")"
            same "$(look "$rich" 4)" "$previewed" "a previewed tuning was stored before it was applied" file_of
            [ "$(of "$undone" ride_height)" = "$height" ] && [ "$(of "$undone" front_camber)" = "$fcamber" ] ||
                fail "back did not put the stored tuning on the car again: $(car_of "$undone")"
            same "$previewed" "$undone" "a tuning left with back was stored" file_of
            applied=$(look "$rich" 7)
            tuned='"15 90 80 55 35 75 10 30"'
            [ "$(of "$(file_of "$applied")" tuning)" = "$tuned" ] ||
                fail "the eight tuned values were not applied: $(of "$(file_of "$applied")" tuning), not $tuned"
            [ "$(of "$applied" ride_height) $(of "$applied" torque_split) $(of "$applied" front_camber) $(of "$applied" rear_camber)" = "35 75 10 30" ] ||
                fail "the applied tuning is not on the car: $(car_of "$applied")"
            run "$garage/rich" garage-rich-again.txt again
            same "$applied" "$(look "$garage/rich/again.json" 1)" "the tuned car was not kept over a restart"
            rows=$(grep '"window": "SettingsCarWindow"' "$garage/rich/again.json" |
                sed -n 's/.*"\([A-Z ]*\)", "[^"]*", "\([0-9]*%\)".*/\1 \2/p' | tr '\n' ',')
            want="DRIFT GRIP 15%,RACE GRIP 90%,ABS 80%,TRACTION CONTROL 55%,RIDE HEIGHT 35%,TORQUE SPLIT 75%,"
            want+="FRONT CAMBER 10%,REAR CAMBER 30%,"
            [ "$rows" = "$want" ] || fail "the tuning rows after a restart read '$rows', not '$want'"
            race=$(look "$garage/rich/again.json" 2)
            [ "$(of "$race" look)" = '"race"' ] && [ "$(of "$race" car)" = '"Solvenza"' ] &&
                [ "$(of "$race" drive)" = '"AWD"' ] || fail "the bought car did not race with its all-wheel drive"
            echo "ok   garage: bought, painted, decals laid, a drive type bought, all eight values tuned; previews"
            echo "     undone by back, kept over a restart and worn in the next race"
            ;;
        settings)
            settings="$root/settings"
            mkdir -p "$settings/keys"
            run "$settings" settings-language.txt lang
            sed -n 1p "$settings/lang.json" | grep -q '"Deutsch"' && sed -n 1p "$settings/lang.json" | grep -q '"GAME"' ||
                fail "the language chosen was not pending"
            sed -n 2p "$settings/lang.json" | grep -q '"SPIEL"' || fail "the applied language did not show at once"
            run "$settings" settings-language-again.txt lang2
            head -n 1 "$settings/lang2.json" | grep -q '"EINSTELLUNGEN"' || fail "the language was not kept over a restart"
            tail -n 1 "$settings/lang2.json" | grep -q '"EINSTELLUNGEN"' || fail "a language answered no was kept"
            run "$settings/keys" keybind-drive.txt keys
            head -n 1 "$settings/keys/keys.json" | grep -q '"Accelerate", "I"' || fail "the accelerator was not rebound to I"
            speed=$(field "$settings/keys/keys.json" speed_kmh)
            [ "${speed%.*}" -ge 20 ] || fail "the rebound accelerator did not drive the car ($speed km/h)"
            run "$settings/keys" keybind-drive-again.txt keys2
            speed=$(field "$settings/keys/keys2.json" speed_kmh)
            [ "${speed%.*}" -ge 20 ] || fail "the rebound accelerator did not drive after a restart ($speed km/h)"
            echo "ok   settings: a language applied at once and kept, a key rebound drives, also after a restart"
            ;;
        split)
            for script in split-pads split-keyboard; do
                data="$root/$script"
                mkdir -p "$data"
                run "$data" "$script.txt" split
                # Player 2's controls first, then player 1's: the other car asks for nothing meanwhile.
                sed -n 1p "$data/split.json" |
                    grep -q '"throttle": 0.00, "steer": 0.00, .*"p2_throttle": 1.00, "p2_steer": 1.00' ||
                    fail "$script: player 2's controls did not drive only player 2's car"
                sed -n 2p "$data/split.json" |
                    grep -q '"throttle": 1.00, "steer": -1.00, .*"p2_throttle": 0.00, "p2_steer": 0.00' ||
                    fail "$script: player 1's controls did not drive only player 1's car"
                speed=$(sed -n 1p "$data/split.json" | sed -n 's/.*"p2_speed_kmh": \([0-9.]*\).*/\1/p')
                [ "${speed%.*}" -ge 10 ] || fail "$script: player 2's car did not move ($speed km/h)"
                results=$(grep '"window": "EndGameWindow_Race"' "$data/split.json" | tail -n 1)
                for player in Player1 Player2; do
                    grep -q "[0-9]\. $player\", \"[0-9:.+]*\"" <<<"$results" ||
                        fail "$script: $player has no finish in the results"
                done
                tail -n 1 "$data/split.json" | grep -q '"window": "MainMenuWindow"' ||
                    fail "$script: the results did not lead to the menu"
            done
            echo "ok   split: two pads and one keyboard each drive only their own car, both race to the results"
            ;;
        phone)
            # Script, the mode's name in the settings (none: the default), and the steering asked for.
            for mode in "phone-buttons - 1.00" "phone-tilt Tilt 0.00" "phone-wheel Steering_wheel -0.4"; do
                read -r script name steer <<<"$mode"
                name=${name//_/ }
                data="$root/$script"
                mkdir -p "$data"
                "$play" --phone --data-dir "$data" script "$scripts/$script.txt" >"$data/phone.json" 2>"$data/phone.log" ||
                    { tail -n 20 "$data/phone.log" >&2; fail "$script.txt stopped"; }
                ! grep -q '\[error\]' "$data/phone.log" || { grep '\[error\]' "$data/phone.log" >&2; fail "$script: errors logged"; }
                if [ "$name" != - ]; then
                    grep '"window": "SettingsWindow"' "$data/phone.json" | grep -q "\"Steering\", \"<\", \">\", \"$name\"" ||
                        fail "$script: the steering was not set to $name by touch"
                fi
                drive=$(grep '"throttle"' "$data/phone.json" | head -n 1)
                grep -q '"throttle": 1.00' <<<"$drive" || fail "$script: the touch pedal gave no throttle"
                asked=$(sed -n 's/.*"steer": \([0-9.-]*\).*/\1/p' <<<"$drive")
                awk -v a="$asked" -v w="$steer" 'BEGIN { exit !(w == 0 ? a == 0 : (w > 0 ? a >= w : a <= w)) }' ||
                    fail "$script: the steering asked for $asked, not $steer"
                grep -q '"window": "EndGameWindow_Race"' "$data/phone.json" || fail "$script: no results window"
                tail -n 1 "$data/phone.json" | grep -q '"window": "MainMenuWindow"' ||
                    fail "$script: the results did not lead to the menu"
            done
            echo "ok   phone: touches alone race to the results with buttons, tilt and the on-screen wheel"
            ;;
        *) fail "no flow named $flow (keys, pad, mouse, pause, garage, settings, split, phone)" ;;
    esac
done
