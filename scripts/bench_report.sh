#!/usr/bin/env bash
# Runs the benchmarks of a Release build pinned to one core and prints each figure (the median
# of REPS repetitions, with their spread) beside its goal and, where one exists, beside Bullet's
# figure from the same run. Also times the whole-process cold start of `neon-sim --frames 1`.
#
#   scripts/bench_report.sh [--core N] [--reps N] [--filter REGEX] [--no-build] [--build-dir DIR]
#
#   --core N      the core to pin to (default: the last one)
#   --reps N      repetitions of each benchmark (default 5)
#   --filter R    only benchmarks whose name matches R (Google Benchmark's --benchmark_filter)
#   --no-build    use the build folder as it is
#   --build-dir D the Release build folder (default build-release/)
#   --desktop     also run scripts/desktop_bench.sh (Xvfb, llvmpipe) and show its frame rates
#                 beside their goals; it pins itself to NEON_BENCH_CPUS (default 0-2)
#
# Figures are CPU time (the benchmarks are single-threaded), so time the core spent on other
# programs does not count; on a shared machine the noise column (standard deviation of the
# repetitions) still says how far to trust a figure: a wide one means run again.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

core="$(($(nproc) - 1))"
reps=5
filter="."
do_build=1
dir=build-release
desktop=0
while [ $# -gt 0 ]; do
    case "$1" in
        --core) core="$2"; shift ;;
        --reps) reps="$2"; shift ;;
        --filter) filter="$2"; shift ;;
        --no-build) do_build=0 ;;
        --build-dir) dir="$2"; shift ;;
        --desktop) desktop=1 ;;
        -h | --help)
            awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
            exit 0
            ;;
        *) echo "bench_report: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

if [ "$do_build" -eq 1 ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$dir" -j "${NEON_JOBS:-4}" --target neon-bench neon-sim >/dev/null
fi

out="$dir/bench.json"
taskset -c "$core" "$dir"/bin/neon-bench --benchmark_filter="$filter" \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null

# Cold start: the whole process, content parse and first frame included.
starts=()
for _ in $(seq "$reps"); do
    t0="$(date +%s%N)"
    taskset -c "$core" "$dir"/bin/neon-sim --frames 1 --save :memory: --content content >/dev/null
    t1="$(date +%s%N)"
    starts+=("$(((t1 - t0) / 1000))")
done

# The desktop frame rates: "SIZE/still FPS" and "SIZE/playing FPS" lines from desktop_bench.sh's
# report (llvmpipe, pinned to NEON_BENCH_CPUS).
desktop_out="$dir/desktop_fps.txt"
: >"$desktop_out"
if [ "$desktop" -eq 1 ]; then
    scripts/desktop_bench.sh 300 |
        awk '/^== / { size = $2; mode = ($0 ~ /bot playing/) ? "playing" : "still" } /^frames per second:/ && size { print size "/" mode, $4; size = "" }' \
        >"$desktop_out" || echo "bench_report: desktop_bench.sh failed" >&2
fi

python3 - "$out" "$filter" "$desktop" "$desktop_out" "${starts[@]}" <<'EOF'
import json, re, statistics, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
selected = re.compile(sys.argv[2])
desktop_asked = sys.argv[3] == "1"
desktop_fps = dict(line.split() for line in open(sys.argv[4]) if len(line.split()) == 2)
starts_us = [int(s) for s in sys.argv[5:]]
UNIT = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}

# name -> {"median": µs, "spread": (min, max) in µs of the per-repetition means, "counters": {...}}
fig = {}
for r in runs:
    name = re.sub(r"/repeats:[0-9]+$", "", r.get("run_name", r["name"]))
    f = fig.setdefault(name, {"counters": {}})
    scale = UNIT[r.get("time_unit", "ns")]
    if r.get("aggregate_name") == "median":
        f["median"] = r["cpu_time"] * scale
        for k in ("per_collider", "per_update"):
            if k in r:
                f["counters"][k] = r[k] * 1e9  # seconds per item -> ns
    elif r.get("aggregate_name") == "mean" or "aggregate_name" not in r:
        f.setdefault("times", []).append(r["cpu_time"] * scale)
    if r.get("aggregate_name") == "stddev":
        f["stddev"] = r["cpu_time"] * scale

def get(name, counter=None):
    f = fig.get(name)
    if not f or "median" not in f:
        return None
    return f["counters"].get(counter) if counter else f["median"]

def cv(name):
    f = fig.get(name)
    if not f or "median" not in f or not f.get("stddev"):
        return ""
    return "±%.0f%%" % (100 * f["stddev"] / f["median"])

rows = []
def row(label, value, unit, goal_text, ok, peer=None, noise=""):
    if value is None:
        return
    rows.append((label, "%.3g %s" % (value, unit), noise, goal_text,
                 "" if peer is None else "%.3g %s" % (peer, unit), "met" if ok else "NOT MET"))

def at_most(label, name, goal, unit="µs", counter=None, scale=1.0):
    v = get(name, counter)
    if v is None and selected.search(name):
        # Selected but not measured: the benchmark failed (its error is on stderr above), or it
        # was renamed without this table.
        rows.append((label, "missing", "", "<= %g %s" % (goal, unit), "", "NOT MET"))
    if v is not None:
        v *= scale
        row(label, v, unit, "<= %g %s" % (goal, unit), v <= goal, noise=cv(name))

at_most("play frame, heater held, three tubes", "BM_Play_Frame_Heater_Held_Three_Tubes", 11)
at_most("play frame, idle", "BM_Play_Frame_Idle", 3)
at_most("bot plays level_01 (one tube)", "BM_Play_Whole_Level_By_Bot/level_01", 20, "ms", scale=1e-3)
at_most("bot plays level_07 (three tubes)", "BM_Play_Whole_Level_By_Bot/level_07", 20, "ms", scale=1e-3)
at_most("engine: per component update", "BM_Engine_Tick_1000_Updating_Components", 20, "ns", "per_update")
at_most("engine: level scene load", "BM_Engine_Load_Level_Scene", 25)
at_most("tube rebuild, cached", "BM_Tube_Rebuild_Default", 3)
at_most("tube rebuild, cold", "BM_Tube_Rebuild_Default_Uncached", 8)
heat = get("BM_Tube_Heat_Bone")
if heat is not None:  # no goal of its own: it is part of the heater frame above
    rows.append(("tube heat step", "%.3g µs" % heat, cv("BM_Tube_Heat_Bone"), "(part of the frame)", "", ""))

for case in ("Still", "Bending", "All_Moving"):
    ours = get("Physics_Level_Step_" + case)
    bullet = get("Physics_Bullet_Level_Step_" + case)
    if ours is not None:
        goal = bullet / 5 if bullet else None
        row("physics level step, " + case.lower().replace("_", " "), ours, "µs",
            "<= Bullet / 5" + (" = %.3g µs" % goal if goal else " (no Bullet)"),
            goal is not None and ours <= goal, bullet, cv("Physics_Level_Step_" + case))
ours = get("Physics_Scaling_Step_All_Moving/10000")
bullet = get("Physics_Bullet_Scaling_Step_All_Moving/10000")
if ours is not None:
    goal = bullet / 10 if bullet else None
    row("physics 10,000 moving", ours, "µs", "<= Bullet / 10" + (" = %.3g µs" % goal if goal else ""),
        goal is not None and ours <= goal, bullet, cv("Physics_Scaling_Step_All_Moving/10000"))
at_most("physics still, per collider (10,000)", "Physics_Scaling_Step_Still/10000", 10, "ns", "per_collider")
small = get("Physics_Scaling_Step_All_Moving/100", "per_collider")
large = get("Physics_Scaling_Step_All_Moving/10000", "per_collider")
if small and large:
    row("physics per-collider growth 100 -> 10,000", large / small, "x", "<= 1.5 x", large / small <= 1.5)

if starts_us:
    m = statistics.median(starts_us) / 1000
    rows.append(("cold start, neon-sim --frames 1", "%.3g ms" % m,
                 "%.3g-%.3g" % (min(starts_us) / 1000, max(starts_us) / 1000), "< 10 ms", "",
                 "met" if m < 10 else "NOT MET"))

if desktop_asked:
    for size, goal in (("540x960", 60), ("1080x1920", 30)):
        for mode, what in (("still", "standing still"), ("playing", "bot playing")):
            fps = desktop_fps.get(size + "/" + mode)
            label = "desktop %s with glow, %s" % (size, what)
            if fps is None:
                rows.append((label, "missing", "", ">= %d fps" % goal, "", "NOT MET"))
            else:
                rows.append((label, "%s fps" % fps, "", ">= %d fps" % goal, "",
                             "met" if float(fps) >= goal else "NOT MET"))
else:
    rows.append(("desktop frame rates (540x960 >= 60 fps, 1080x1920 >= 30 fps)", "not run", "", "--desktop", "", ""))

head = ("figure (median)", "measured", "noise", "goal", "Bullet", "")
w = [max(len(r[i]) for r in rows + [head]) for i in range(6)]
for r in [head] + rows:
    print("  ".join(c.ljust(w[i]) for i, c in enumerate(r)).rstrip())
EOF
