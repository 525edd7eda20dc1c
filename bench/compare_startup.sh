#!/usr/bin/env bash
# The start-up of record: the program against its fair floor (startup_floor: a bare Qt program
# with the main window's controls at the same places and fonts, cheap pictures, the six
# secondary windows hidden, no logic), each started in turn on a private Xvfb and watched by
# startup_watch from the start to its first paint settled (its window's damage quiet for 150 ms),
# with its peak resident memory. Prints, for each program, the medians over the rounds of the
# times and memory and of the per-round ratios program / floor, and fails when a ratio exceeds
# its goal (first paint at most 1.15, peak memory at most 1.10).
#   bench/compare_startup.sh [-n ROUNDS] [PROGRAM...]
# Without a program it compares build/bench/gearmod, which it builds (bench preset) with the
# floor and the watcher. Several programs are measured in the same rounds (variants of one
# build, say), each against the same floor; the order within a round turns from round to round,
# so that no program always comes first after the machine's pause.
set -euo pipefail
# Every start runs on a session bus of its own, as on a desktop, which ends with the script:
# without one each start on the display would have a bus launched for it that outlives it.
if [ -z "${GEARMOD_BENCH_SESSION:-}" ]; then
    GEARMOD_BENCH_SESSION=1 exec bash "$(dirname "$0")/../scripts/own-bus.sh" bash "$0" "$@"
fi
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
rounds=15
if [ "${1:-}" = -n ]; then
    rounds="$2"
    shift 2
fi
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(build/bench/gearmod)

cmake --preset bench >/dev/null
cmake --build --preset bench --target gearmod startup_floor startup_watch >&2
bin=build/bench/bench
for i in "${!programs[@]}"; do
    programs[$i]="$(realpath "${programs[$i]}")"
done

scratch="$(mktemp -d)"
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 0700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Xvfb picks a free display number and writes it to its descriptor 3 once it is ready.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$scratch/display")"

# watch NAME COMMAND...: one start, its line appended to $scratch/NAME.
watch() {
    local name="$1"
    shift
    "$bin/startup_watch" "$@" 2>/dev/null >>"$scratch/$name" ||
        { echo "no window of $* came up: $(tail -n 1 "$scratch/$name")" >&2; exit 1; }
}
names=(floor)
commands=("$bin/startup_floor")
for i in "${!programs[@]}"; do
    names+=("p$i")
    commands+=("${programs[$i]}")
done
# One start of each to fill the caches, not counted.
for i in "${!names[@]}"; do
    watch warm "${commands[$i]}"
done
echo "Starting each program $rounds times..." >&2
count=${#names[@]}
for round in $(seq 0 $((rounds - 1))); do
    for k in $(seq 0 $((count - 1))); do
        i=$(((round + k) % count))
        watch "${names[$i]}" "${commands[$i]}"
    done
done

# The medians of a program's paint time and memory, and of its ratios to the floor in the same
# round.
for i in "${!programs[@]}"; do
    paste -d ' ' "$scratch/p$i" "$scratch/floor" | awk -v goal_paint=1.15 -v goal_rss=1.10 \
        -v name="$(basename "${programs[$i]}")" -v rounds="$rounds" '
        function median(values, n,    sorted, j, k, t) {
            for (j = 1; j <= n; j++) sorted[j] = values[j]
            for (j = 2; j <= n; j++)
                for (k = j; k > 1 && sorted[k - 1] > sorted[k]; k--) {
                    t = sorted[k]; sorted[k] = sorted[k - 1]; sorted[k - 1] = t
                }
            return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
        }
        {
            for (f = 1; f <= 8; f += 2) a[$f] = $(f + 1)
            for (f = 9; f <= 16; f += 2) b[$f] = $(f + 1)
            n++
            paint[n] = a["paint_ms"]; floor_paint[n] = b["paint_ms"]
            rss[n] = a["rss_kb"]; floor_rss[n] = b["rss_kb"]
            paint_ratio[n] = paint[n] / floor_paint[n]; rss_ratio[n] = rss[n] / floor_rss[n]
        }
        END {
            rp = median(paint_ratio, n); rr = median(rss_ratio, n)
            printf "first paint settled: %s %.1f ms, fair floor %.1f ms, ratio %.3f (goal at most %.2f); " \
                   "peak RSS %.1f / %.1f MiB, ratio %.3f (goal at most %.2f); medians of %d rounds\n",
                name, median(paint, n), median(floor_paint, n), rp, goal_paint,
                median(rss, n) / 1024, median(floor_rss, n) / 1024, rr, goal_rss, rounds
            exit !(rp <= goal_paint && rr <= goal_rss)
        }' || status=1
done
exit "${status:-0}"
