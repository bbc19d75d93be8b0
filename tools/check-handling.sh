#!/usr/bin/env bash
# Drives every car unattended and checks the figures a car must reach: each car's pace, stop and grip,
# parked cars that stay put, an automatic that never hunts, upgrades that never make a car worse (all of
# them, and with --steps every step of every part bought alone), a slide held with keys alone, no tunnelling
# at 80 m/s, and repeatable runs.
# Usage: tools/check-handling.sh [--steps]   (--steps: also every upgrade step of every part alone, each car
# in a process of its own, HANDLING_JOBS of them at once: 4 unless set)
set -euo pipefail
cd "$(dirname "$0")/.."
steps=""
[ "${1:-}" != --steps ] || steps=" --steps"
playtest=build/bin/velmora-playtest
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {  # run NAME ARGUMENTS...: the playtest's lines into NAME.json, its log shown when it fails
    local name=$1
    shift
    "$playtest" "$@" > "$out/$name.json" 2> "$out/$name.log" || {
        cat "$out/$name.log" >&2
        echo "velmora-playtest $* failed" >&2
        return 1
    }
}
for command in handling drift tunnel determinism; do
    # shellcheck disable=SC2086
    run "$command" $command || exit 1
done
if [ -n "$steps" ]; then
    export -f run
    export playtest out
    python3 -c 'import json, sys; print("\n".join(dict.fromkeys(json.loads(l)["car"] for l in sys.stdin if l.strip())))' \
        < "$out/handling.json" > "$out/cars"
    xargs -a "$out/cars" -P "${HANDLING_JOBS:-4}" -I CAR bash -c 'run "steps-CAR" handling --steps --car "CAR"' || exit 1
    # The stock and fully upgraded rows are already in from the run of every car.
    while read -r car; do
        grep -v -e '"level": "stock"' -e '"level": "upgraded"' "$out/steps-$car.json" >> "$out/handling.json" || true
    done < "$out/cars"
fi
python3 - "$out" "$steps" <<'PY'
import json, pathlib, sys
out = pathlib.Path(sys.argv[1])
with_steps = bool(sys.argv[2].strip())
def rows(name):
    return [json.loads(line) for line in (out / f"{name}.json").read_text().splitlines() if line.strip()]
failures = []
def check(ok, text):
    print(("ok   " if ok else "FAIL ") + text)
    if not ok:
        failures.append(text)
rated = rows("handling")
# The single upgrade steps ("brakes 3": the stock car with the brakes' third step) are rated by pace, stop
# and grip only.
handling = [r for r in rated if r["level"] in ("stock", "upgraded")]
steps = [r for r in rated if r["level"] not in ("stock", "upgraded")]
for r in handling:
    check(r["parked_creep_m"] is not None and r["parked_creep_m"] < 0.01,
          f'{r["car"]} {r["level"]}: parked creep {r["parked_creep_m"]} m a minute < 0.01')
    check(r["cruise_gear_changes"] == 0, f'{r["car"]} {r["level"]}: {r["cruise_gear_changes"]} gear changes cruising')
# Per car and level: 0-100 km/h from..to (s), top speed at least (km/h), the stop from 100 km/h under (m),
# steady cornering at least (g). The race car's upgraded figures are those of the tuned prototype; the others
# follow from each car's kind: the suv heavy and tall on off-road tyres, the front-driven hatch light and
# short-geared, the all-wheel-driven rally car quick off the line, the grand tourer fast at the top. Cars with
# drift parts drive on them here (the default grip setting), so they stop and corner like the drift car.
bands = {
    ("Strivane", "stock"): (6, 9.5, 190, 48, 1.0),
    ("Strivane", "upgraded"): (4, 7, 230, 48, 1.0),
    ("Kitsura", "stock"): (4.5, 8, 200, 58, 0.9),
    ("Kitsura", "upgraded"): (4.5, 8, 240, 58, 0.9),
    ("Oxbrun", "stock"): (6, 10, 150, 50, 0.85),
    ("Oxbrun", "upgraded"): (3.5, 7, 200, 56, 0.9),
    ("Pipwren", "stock"): (6.5, 10, 180, 46, 1.0),
    ("Pipwren", "upgraded"): (5, 8, 220, 55, 1.0),
    ("Tamberok", "stock"): (3.5, 6.5, 220, 46, 1.0),
    ("Tamberok", "upgraded"): (2.5, 5, 240, 53, 1.0),
    ("Solvenza", "stock"): (4, 6.5, 280, 53, 1.0),
    ("Solvenza", "upgraded"): (4, 6.5, 300, 50, 1.0),
}
driven = {(r["car"], r["level"]) for r in handling}
for key in sorted(set(bands) - driven):
    check(False, f"{key[0]} {key[1]} was driven")
for r in handling:
    key = (r["car"], r["level"])
    name = f"{key[0]} {key[1]}"
    if key not in bands:
        check(False, f"{name} has handling bands")
        continue
    fast, slow, top, stop, grip = bands[key]
    zero = r["zero_to_100_s"]
    check(zero is not None and fast <= zero <= slow, f"{name}: 0-100 km/h in {zero} s ({fast} to {slow})")
    check(r["top_kmh"] >= top, f'{name}: top speed {r["top_kmh"]} km/h ({top} or more)')
    braking = r["braking_100_m"]
    check(braking is not None and braking < stop, f"{name}: 100-0 in {braking} m (under {stop})")
    check(r["cornering_g"] >= grip, f'{name}: cornering {r["cornering_g"]} g ({grip} or more)')
# An upgrade never makes a car worse: fully upgraded, each car starts, runs, stops and corners at least as well
# as stock (a tenth of a second and half a metre for the spread of a scripted run).
figures = {(r["car"], r["level"]): r for r in handling}
for car in sorted({r["car"] for r in handling}):
    stock, upgraded = figures.get((car, "stock")), figures.get((car, "upgraded"))
    if not stock or not upgraded:
        continue
    check(upgraded["zero_to_100_s"] <= stock["zero_to_100_s"] + 0.1,
          f'{car}: upgraded 0-100 km/h in {upgraded["zero_to_100_s"]} s, stock {stock["zero_to_100_s"]} s')
    check(upgraded["top_kmh"] >= stock["top_kmh"], f'{car}: upgraded top {upgraded["top_kmh"]} km/h, stock {stock["top_kmh"]}')
    check(upgraded["braking_100_m"] <= stock["braking_100_m"] + 0.5,
          f'{car}: upgraded 100-0 in {upgraded["braking_100_m"]} m, stock {stock["braking_100_m"]} m')
    check(upgraded["cornering_g"] >= stock["cornering_g"],
          f'{car}: upgraded cornering {upgraded["cornering_g"]} g, stock {stock["cornering_g"]} g')
# Each upgrade step bought alone never makes a car worse: with one part's step on the stock
# car, it starts, runs, stops and corners at least as well as stock and as with that part's step before
# (the spread of a scripted run: a tenth of a second, a km/h, half a metre, five thousandths of a g).
# One trade is allowed and no more: a car whose driven wheels spin all the way to 100 km/h cannot turn more
# power into pace there, and the launch of a spinning car scatters by a little more than a tenth; a step
# that raises the top speed by 5 km/h or more may reach 100 km/h up to 0.15 s later.
def no_worse(r, base, against):
    name = f'{r["car"]} {r["level"]}'
    faster = r["top_kmh"] >= base["top_kmh"] + 5
    launch = 0.15 if faster else 0.1
    check(r["zero_to_100_s"] is not None and r["zero_to_100_s"] <= base["zero_to_100_s"] + launch,
          f'{name}: 0-100 km/h in {r["zero_to_100_s"]} s, {against} {base["zero_to_100_s"]} s'
          + (f' (top {r["top_kmh"]} km/h, {against} {base["top_kmh"]})' if faster else ''))
    check(r["top_kmh"] >= base["top_kmh"] - 1, f'{name}: top {r["top_kmh"]} km/h, {against} {base["top_kmh"]}')
    check(r["braking_100_m"] is not None and r["braking_100_m"] <= base["braking_100_m"] + 0.5,
          f'{name}: 100-0 in {r["braking_100_m"]} m, {against} {base["braking_100_m"]} m')
    check(r["cornering_g"] >= base["cornering_g"] - 0.005,
          f'{name}: cornering {r["cornering_g"]} g, {against} {base["cornering_g"]} g')
stepped = {(r["car"], r["level"]): r for r in steps}
for car in sorted({r["car"] for r in handling}):
    if with_steps and not any(r["car"] == car for r in steps):
        check(False, f"{car}: its upgrade steps were driven")
for r in steps:
    part, step = r["level"].rsplit(" ", 1)
    stock = figures.get((r["car"], "stock"))
    if stock:
        no_worse(r, stock, "stock")
    previous = stepped.get((r["car"], f"{part} {int(step) - 1}"))
    if previous:
        no_worse(r, previous, f"step {int(step) - 1}")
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
