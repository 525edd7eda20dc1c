#!/usr/bin/env bash
# Measures the program's speed in one run and prints the table of figures (Markdown):
#   - the engine pass: time of a checked and of an unchecked pass (bench_engine), and the
#     instructions of one Recalculate counted with callgrind, for each gearing type and variant;
#   - the start-up against the fair floor, a bare Qt program with the same controls at the same
#     places and fonts and no logic, to the first paint settled under a private Xvfb
#     (bench/compare_startup.sh): the figure of record;
#   - the instructions of the start-up to the first paint, counted with callgrind, of the program
#     and of the fair floor;
#   - the start-up to the first paint of the main window, in the process, against the fair floor
#     and against bare Qt programs that show one empty QMainWindow or one label, each started
#     several times, and their peak memory;
#   - the main window's response to Enter, a gearing type switch and a material row, and the
#     first and a later opening of the material table.
#   bench/measure.sh
# The programs come from the bench preset (optimised, with the benchmarks), in build/bench.
# Environment: GEARMOD_STARTUP_RUNS, how often each program is started (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
# Numbers in this script and in the benchmarks' output are written with a point.
export LC_ALL=C.UTF-8
runs="${GEARMOD_STARTUP_RUNS:-15}"
passes=10000

scripts/deps.sh test >&2
cmake --preset bench >/dev/null
cmake --build --preset bench --target gearmod bench_engine bench_response one_pass \
    startup_gearmod startup_bare startup_floor startup_watch >&2
bin=build/bench/bench

export QT_QPA_PLATFORM=offscreen
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"

# min, median and max of the numbers on standard input, one a line.
stats() {
    sort -g | awk '{ v[NR] = $1 } END { printf "%s %s %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

# The median of a Google Benchmark CSV column over the rows whose name ends in "_median".
csv_median() {
    awk -F, -v want="$1" -v col="$2" \
        '$1 ~ "^\"?" want "_median\"?$" { gsub(/"/, "", $col); print $col }'
}

echo "Measuring the engine pass..." >&2
engine_csv="$("$bin/bench_engine" --benchmark_format=csv --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null)"

# Instructions of the whole process with a number of passes, less those of the process with
# none: what is left is the passes alone.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin/one_pass" "$1" "$2" 2>&1 |
        awk '/Collected :/ { print $NF }'
}

echo "Counting instructions with callgrind..." >&2
engine_rows=()
for variant in cylindrical helical bevel_back_cone bevel_midst_of_width rack_torque rack_force; do
    with="$(instructions "$variant" "$passes")"
    without="$(instructions "$variant" 0)"
    per_pass=$(((with - without) / passes))
    checked="$(csv_median "Recalculate/checked/$variant" 3 <<<"$engine_csv")"
    unchecked="$(csv_median "Recalculate/unchecked/$variant" 3 <<<"$engine_csv")"
    if [ -n "$checked" ] && [ -n "$unchecked" ]; then
        ratio="$(awk -v a="$checked" -v b="$unchecked" 'BEGIN { printf "%.2f", a / b }')"
        engine_rows+=("| $variant | $per_pass | $(printf '%.1f' "$checked") | $(printf '%.1f' "$unchecked") | $ratio |")
    else
        engine_rows+=("| $variant | $per_pass | – | – | – |")
    fi
done

# The comparison with the fair floor prints one line of medians over its rounds; it runs the
# real program on its own X server.
echo "Comparing the start-up with the fair floor..." >&2
floor="$(bench/compare_startup.sh -n "$runs" build/bench/gearmod 2>/dev/null | tail -n 1)" || true

echo "Counting the instructions of the start-up with callgrind..." >&2
startup_instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 |
        awk '/Collected :/ { print $NF; exit }'
}
gearmod_instructions="$(startup_instructions "$bin/startup_gearmod")"
floor_instructions="$(startup_instructions "$bin/startup_floor" quit)"
bare_text_instructions="$(startup_instructions "$bin/startup_bare" text)"

echo "Starting each program $runs times..." >&2
bare="$runtime/bare"
bare_text="$runtime/bare_text"
floor_steps="$runtime/floor"
gearmod="$runtime/gearmod"
for _ in $(seq "$runs"); do
    # In turn, so that a busy moment of the machine falls on all of them alike.
    GEARMOD_T0="${EPOCHREALTIME/,/.}" "$bin/startup_bare" 2>/dev/null >>"$bare"
    GEARMOD_T0="${EPOCHREALTIME/,/.}" "$bin/startup_bare" text 2>/dev/null >>"$bare_text"
    GEARMOD_T0="${EPOCHREALTIME/,/.}" "$bin/startup_floor" quit 2>/dev/null >>"$floor_steps"
    GEARMOD_T0="${EPOCHREALTIME/,/.}" "$bin/startup_gearmod" 2>/dev/null >>"$gearmod"
done
# A field of the programs' lines ("main_us 9000 app_us ... peak_rss_kb 52340"), scaled.
field() { awk -v key="$2" -v scale="$3" '{ for (i = 1; i < NF; i++) if ($i == key) print $(i + 1) / scale }' "$1"; }
# min, median, max of a field, with one decimal.
summary() { field "$@" | stats | awk '{ printf "%.1f | %.1f | %.1f", $1, $2, $3 }'; }
median_of() { field "$@" | stats | awk '{ print $2 }'; }
ratio_of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
startup_ratio="$(ratio_of "$(median_of "$gearmod" startup_us 1000)" "$(median_of "$bare" startup_us 1000)")"
text_ratio="$(ratio_of "$(median_of "$gearmod" startup_us 1000)" "$(median_of "$bare_text" startup_us 1000)")"
floor_ratio="$(ratio_of "$(median_of "$gearmod" startup_us 1000)" "$(median_of "$floor_steps" startup_us 1000)")"
floor_rss_ratio="$(ratio_of "$(median_of "$gearmod" peak_rss_kb 1024)" "$(median_of "$floor_steps" peak_rss_kb 1024)")"
rss_ratio="$(ratio_of "$(median_of "$gearmod" peak_rss_kb 1024)" "$(median_of "$bare" peak_rss_kb 1024)")"
text_rss_ratio="$(ratio_of "$(median_of "$gearmod" peak_rss_kb 1024)" "$(median_of "$bare_text" peak_rss_kb 1024)")"
# Where the time goes: the medians of the steps between the milestones, in ms.
phases() {
    local steps
    steps="$(awk '{ for (i = 1; i < NF; i++) v[$i] = $(i + 1)
                    print v["main_us"], v["app_us"] - v["main_us"], v["windows_us"] - v["app_us"],
                          v["startup_us"] - v["windows_us"] }' "$1")"
    for column in 1 2 3 4; do
        awk -v c="$column" '{ print $c / 1000 }' <<<"$steps" | stats | awk '{ printf "%.1f ", $2 }'
    done
}

echo "Measuring the response of the main window..." >&2
response_csv="$("$bin/bench_response" --benchmark_filter='EnterInField|GearingTypeSwitch|ApplyingMaterialRow' \
    --benchmark_format=csv --benchmark_counters_tabular=true 2>/dev/null)"
# The per-iteration median and slowest response, from the benchmark's counters.
response_row() {
    awk -F, -v want="$1" -v label="$2" '
        NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); c[$i] = i } next }
        { name = $1; gsub(/"/, "", name) }
        name ~ "^" want "/" {
            printf "| %s | %.0f | %.0f | %.0f | under 1000 |\n", label, $c["real_time"],
                $c["median_us"], $c["max_us"]
        }'
}
# The first opening of the material table in a process, and the median of the later ones.
first_opening=()
later_opening=()
for _ in 1 2 3 4 5 6 7; do
    openings_csv="$("$bin/bench_response" --benchmark_filter=OpeningOfMaterialTable \
        --benchmark_format=csv --benchmark_counters_tabular=true 2>/dev/null)"
    first_opening+=("$(awk -F, '$1 ~ /FirstOpening/ { print $3 }' <<<"$openings_csv")")
    later_opening+=("$(awk -F, '
        NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); c[$i] = i } next }
        $1 ~ /LaterOpening/ { print $c["median_us"] / 1000 }' <<<"$openings_csv")")
done
opening="$(printf '%s\n' "${first_opening[@]}" | stats | awk '{ printf "%.1f | %.1f | %.1f", $1, $2, $3 }')"
reopening="$(printf '%s\n' "${later_opening[@]}" | stats | awk '{ printf "%.1f | %.1f | %.1f", $1, $2, $3 }')"

cpu="$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo
echo "Figures of bench/measure.sh on $(date -u +%Y-%m-%d), $cpu, $(nproc) threads, Qt offscreen:"
echo
echo "| Engine pass | instructions (callgrind) | checked ns | unchecked ns | checked / unchecked |"
echo "|---|---|---|---|---|"
printf '%s\n' "${engine_rows[@]}"
echo
echo "Start-up against the fair floor (bench/compare_startup.sh on the bench build, $runs rounds, the"
echo "figure of record; goals: paint ratio at most 1.15, RSS ratio at most 1.10):"
echo
echo "    $floor"
echo
echo "| Start-up to the first paint, instructions (callgrind, offscreen) | gearmod | fair floor (startup_floor) | gearmod / fair floor | bare Qt program with one label |"
echo "|---|---|---|---|---|"
echo "| millions | $(awk -v n="$gearmod_instructions" 'BEGIN { printf "%.1f", n / 1e6 }') | $(awk -v n="$floor_instructions" 'BEGIN { printf "%.1f", n / 1e6 }') | $(awk -v g="$gearmod_instructions" -v f="$floor_instructions" 'BEGIN { printf "%.3f", g / f }') | $(awk -v n="$bare_text_instructions" 'BEGIN { printf "%.1f", n / 1e6 }') |"
echo
echo "| Start-up to the first paint ($runs runs each) | min | median | max | gearmod / this, medians | goal |"
echo "|---|---|---|---|---|---|"
echo "| bare Qt program, empty QMainWindow, ms | $(summary "$bare" startup_us 1000) | $startup_ratio | at most 1.3 |"
echo "| bare Qt program with one label, ms | $(summary "$bare_text" startup_us 1000) | $text_ratio | |"
echo "| fair floor (startup_floor), ms | $(summary "$floor_steps" startup_us 1000) | $floor_ratio | |"
echo "| gearmod, ms | $(summary "$gearmod" startup_us 1000) | | |"
echo "| bare Qt program, empty QMainWindow, peak RSS MiB | $(summary "$bare" peak_rss_kb 1024) | $rss_ratio | at most 1.3 |"
echo "| bare Qt program with one label, peak RSS MiB | $(summary "$bare_text" peak_rss_kb 1024) | $text_rss_ratio | |"
echo "| fair floor (startup_floor), peak RSS MiB | $(summary "$floor_steps" peak_rss_kb 1024) | $floor_rss_ratio | |"
echo "| gearmod, peak RSS MiB | $(summary "$gearmod" peak_rss_kb 1024) | | |"
echo
echo "| Start-up steps, medians in ms | to main (loading) | QApplication | creating the windows | show to first paint |"
echo "|---|---|---|---|---|"
for program in bare bare_text floor gearmod; do
    read -r p1 p2 p3 p4 <<<"$(phases "$runtime/$program")"
    echo "| $program | $p1 | $p2 | $p3 | $p4 |"
done
echo
echo "| Response of the main window, µs | mean | median | slowest | goal (median) |"
echo "|---|---|---|---|---|"
response_row EnterInField "Enter in the load field to the results repainted" <<<"$response_csv"
response_row GearingTypeSwitch "Cylindrical / Rack switch to the results repainted" <<<"$response_csv"
response_row ApplyingMaterialRow "double click on a material row to the results repainted" \
    <<<"$response_csv"
echo
echo "| First opening of the material table (7 processes), ms | min | median | max | goal |"
echo "|---|---|---|---|---|"
echo "| Choose button to the end of the first paint | $opening | under 30 |"
echo "| a later opening, the median of 25 in each process | $reopening | at most 2 |"
