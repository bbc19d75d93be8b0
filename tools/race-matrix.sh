#!/usr/bin/env bash
# Races computer drivers over every race and drift layout of the game and over seeded test circuits, at
# several difficulties and seeds, and prints one row per track and difficulty: how many cars finished, the
# errors logged, the resets per 50 car-kilometres, the mean finish time and, in drift races, the share of
# bends in which the cars scored. Slow (tens of minutes with every seed); not part of CI.
#
#   tools/race-matrix.sh [--seeds N] [--difficulties "0 2 4"] [--cars N] [--jobs J] [--circuits "SPEC..."]
#                        [--no-layouts] [--keep DIR]
#
# A circuit SPEC is SHAPE:SEED with SHAPE fingers, eight or blob (see tests/tools/trackgen/TestCircuits.h);
# the status is 0 only when every circuit was made, every race ran, every car finished, nothing was logged as
# an error and every row stays under one reset per 50 car-kilometres. A race that failed is counted in its row
# and named with the playtest's reason; "wrecked" counts the resets of cars that had lost a wheel.
set -euo pipefail
cd "$(dirname "$0")/.."
playtest=build/bin/velmora-playtest
circuit=build/bin/test_circuit
seeds=5
difficulties="0 2 4"
cars=8
jobs=2
circuits="fingers:21 fingers:22 fingers:23 fingers:24 eight:5 blob:5 blob:6"
layouts=1
keep=""
while [ $# -gt 0 ]; do
    case "$1" in
        --seeds) seeds=$2; shift 2 ;;
        --difficulties) difficulties=$2; shift 2 ;;
        --cars) cars=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --circuits) circuits=$2; shift 2 ;;
        --no-layouts) layouts=0; shift ;;
        --keep) keep=$2; shift 2 ;;
        -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "race-matrix: $1: unknown option (see --help)" >&2; exit 2 ;;
    esac
done
for program in "$playtest" "$circuit"; do
    [ -x "$program" ] || { echo "race-matrix: $program is missing: build first" >&2; exit 2; }
done
if [ -n "$keep" ]; then
    out=$keep
    mkdir -p "$out"
else
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi

# Every layout of the game raced by computer drivers: race and drift kinds with a scene (drag, time and free
# rides never finish). The same layout may stand in several groups; each is raced once.
runs="$out/runs.txt"
: > "$runs"
if [ "$layouts" = 1 ]; then
    "$playtest" tracks 2> /dev/null | python3 -c '
import json, sys
seen = set()
for line in sys.stdin:
    if not line.strip():
        continue
    t = json.loads(line)
    if t["kind"] in ("race", "drift") and t["scene"] and t["id"] not in seen:
        seen.add(t["id"])
        print(t["id"], t["name"])
' > "$out/layouts.txt"
    while read -r id name; do
        for d in $difficulties; do
            for s in $(seq 1 "$seeds"); do
                echo "track $id:$name $d $s" >> "$runs"
            done
        done
    done < "$out/layouts.txt"
fi
: > "$out/unmade.txt"
for spec in $circuits; do
    shape=${spec%%:*}
    seed=${spec##*:}
    file="$out/$shape-$seed.csv"
    # A circuit that cannot be made is a failure of the matrix, reported with the generator's words, not a
    # row that silently goes missing.
    if ! "$circuit" "$seed" "$shape" > "$file" 2> "$file.about" || [ ! -s "$file" ]; then
        echo "$shape-$seed: the circuit was not made: $(tail -n 1 "$file.about")" >> "$out/unmade.txt"
        continue
    fi
    for d in $difficulties; do
        for s in $(seq 1 "$seeds"); do
            echo "circuit $file $d $s" >> "$runs"
        done
    done
done

run_one() {
    local what=$1 where=$2 d=$3 s=$4 name
    if [ "$what" = track ]; then
        name=${where#*:}
        set -- --track "${where%%:*}"
    else
        name=$(basename "$where" .csv)
        set -- --centre-line "$where"
    fi
    local result="$OUT/$name.d$d.s$s.json"
    if ! "$PLAYTEST" --seed "$s" race "$@" --cars "$CARS" --difficulty "$d" > "$result" 2> "$result.log"; then
        # The playtest's own last words say why (a race not set up, a refused centre line, a crash).
        local why
        why=$(grep -v '^\[info\]' "$result.log" | tail -n 1 | python3 -c 'import json, sys; print(json.dumps(sys.stdin.read().strip()))')
        echo "{\"failed\": true, \"why\": $why}" > "$result"
    fi
}
export -f run_one
export OUT=$out PLAYTEST=$playtest CARS=$cars
echo "race-matrix: $(wc -l < "$runs") races, $jobs at a time" >&2
xargs -r -P "$jobs" -L 1 bash -c 'run_one "$@"' _ < "$runs"

python3 - "$out" <<'PY'
import collections, json, pathlib, re, sys
out = pathlib.Path(sys.argv[1])
cells = collections.OrderedDict()
for path in sorted(out.glob("*.json")):
    m = re.match(r"(.*)\.d(\d)\.s(\d+)\.json$", path.name)
    if not m:
        continue
    run = json.loads(path.read_text() or '{"failed": true}')
    # Resets of cars that had lost a wheel: such a car cannot drive on, and each reset puts it back as it is.
    log = path.with_name(path.name + ".log")
    run["wrecked_resets"] = sum("wheel" in line and "lost" in line
                                for line in (log.read_text(errors="replace").splitlines() if log.exists() else [])
                                if line.startswith("[info] reset: "))
    cells.setdefault((m.group(1), int(m.group(2))), []).append(run)
failures = []
by_difficulty = collections.defaultdict(list)
for line in (out / "unmade.txt").read_text().splitlines() if (out / "unmade.txt").exists() else []:
    failures.append(line)
print(f'{"track":40} {"d":>1} {"runs":>4} {"failed":>6} {"finished":>9} {"errors":>6} {"resets":>6} {"wrecked":>7} '
      f'{"car_km":>8} {"per_50km":>8} {"mean_s":>7} {"scored":>6}')
for (name, d), runs in cells.items():
    cars = [c for r in runs if not r.get("failed") for c in r["cars"]]
    failed = sum(1 for r in runs if r.get("failed"))
    finished = sum(1 for c in cars if c["finished"])
    errors = sum(r.get("log_errors", 0) for r in runs if not r.get("failed"))
    resets = sum(c["resets"] for c in cars)
    km = sum(c["km"] for c in cars)
    per50 = resets / km * 50 if km else float("inf")
    times = [c["time"] for c in cars if c["finished"]]
    mean = sum(times) / len(times) if times else float("nan")
    bends = sum(c.get("bends", 0) for c in cars)
    scored = f'{sum(c.get("bends_scored", 0) for c in cars) / bends:.2f}' if bends else "-"
    label = name if len(name) <= 40 else name[:37] + "..."
    wrecked = sum(r.get("wrecked_resets", 0) for r in runs if not r.get("failed"))
    print(f"{label:40} {d:>1} {len(runs):>4} {failed:>6} {finished:>4}/{len(cars):<4} {errors:>6} {resets:>6} "
          f"{wrecked:>7} {km:>8.1f} {per50:>8.2f} {mean:>7.1f} {scored:>6}")
    by_difficulty[d].append((name, mean))
    if failed or finished < len(cars) or errors or per50 >= 1:
        whys = sorted({r.get("why") or "no reason given" for r in runs if r.get("failed")})
        failures.append(f"{name} at difficulty {d}" + (f" ({failed} runs failed: {'; '.join(whys)})" if failed else ""))
# Harder opponents are faster: each track's mean finish time relative to its time at the lowest difficulty.
levels = sorted(by_difficulty)
if len(levels) > 1:
    base = {name: mean for name, mean in by_difficulty[levels[0]]}
    for d in levels:
        ratios = [mean / base[name] for name, mean in by_difficulty[d] if base.get(name)]
        print(f"difficulty {d}: mean finish time {sum(ratios) / len(ratios):.3f} of difficulty {levels[0]}'s")
for f in failures:
    print("FAIL " + f)
sys.exit(1 if failures else 0)
PY
