#!/usr/bin/env bash
# Drives every car unattended and checks the figures a car must reach: the upgraded race car's pace,
# parked cars that stay put, an automatic that never hunts, a slide held with keys alone, no tunnelling
# at 80 m/s, and repeatable runs.
set -euo pipefail
cd "$(dirname "$0")/.."
playtest=build/bin/velmora-playtest
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for command in handling drift tunnel determinism; do
    "$playtest" "$command" > "$out/$command.json" 2> "$out/$command.log" || {
        cat "$out/$command.log" >&2
        echo "velmora-playtest $command failed" >&2
        exit 1
    }
done
python3 - "$out" <<'PY'
import json, pathlib, sys
out = pathlib.Path(sys.argv[1])
def rows(name):
    return [json.loads(line) for line in (out / f"{name}.json").read_text().splitlines() if line.strip()]
failures = []
def check(ok, text):
    print(("ok   " if ok else "FAIL ") + text)
    if not ok:
        failures.append(text)
handling = rows("handling")
for r in handling:
    check(r["parked_creep_m"] is not None and r["parked_creep_m"] < 0.01,
          f'{r["car"]} {r["level"]}: parked creep {r["parked_creep_m"]} m a minute < 0.01')
    check(r["cruise_gear_changes"] == 0, f'{r["car"]} {r["level"]}: {r["cruise_gear_changes"]} gear changes cruising')
race = [r for r in handling if r["car"] == "Strivane" and r["level"] == "upgraded"]
check(len(race) == 1, "the upgraded race car was driven")
for r in race:
    check(4 <= r["zero_to_100_s"] <= 7, f'0-100 km/h in {r["zero_to_100_s"]} s (4 to 7)')
    check(r["top_kmh"] >= 230, f'top speed {r["top_kmh"]} km/h (230 or more)')
    check(r["braking_100_m"] < 48, f'100-0 in {r["braking_100_m"]} m (under 48)')
    check(r["cornering_g"] >= 1.0, f'cornering {r["cornering_g"]} g (1.0 or more)')
for r in rows("drift"):
    check(r["held"] and r["drift_held_s"] >= 20 and not r["spun"] and 25 <= r["min_angle"] and r["max_angle"] <= 50,
          f'drift held {r["drift_held_s"]} s between {r["min_angle"]} and {r["max_angle"]} degrees')
for r in rows("tunnel"):
    check(r["wall_passed"] == 0 and r["car_passed"] == 0,
          f'{r["wall_hits"]} wall and {r["car_hits"]} car hits at {r["speed_ms"]} m/s, none passed')
for r in rows("determinism"):
    check(r["same"], f'two runs with seed {r["seed"]}: {r["state_hash"]} and {r["state_hash_again"]}')
sys.exit(1 if failures else 0)
PY
