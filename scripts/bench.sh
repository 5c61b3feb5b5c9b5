#!/usr/bin/env bash
# Every benchmark of the project in one run: builds the release preset's
# benchmarks and runs, in this order,
#   - fingerings_bench: the identification scan of the biggest data folder and
#     the lookup of the chord with the most lines, as shares of a 60 Hz frame;
#   - selection_bench: the main window's paths, from a chord chosen in the list
#     to its first fingering drawn, a typed fingering with 11,000 matches, and
#     a click on the fretboard to the chord named;
#   - tuner_bench: the tuner's loop gap;
#   - scripts/bench-startup.sh: start-up time and memory against a bare window;
# then prints a summary of every figure against its target, with the machine's
# core count. The Google Benchmark programs run pinned to one CPU, as
# bench-startup.sh pins its runs: on a machine whose CPUs differ in speed,
# unpinned figures wander with the CPU a run lands on.
#   LADORIS_BENCH_CPU          the CPU to run on (default: the first one this shell may use)
#   LADORIS_BENCH_REPETITIONS  repetitions of each fingering benchmark, whose
#                              medians count (default 5)
#   LADORIS_BENCH_RUNS         passed on to bench-startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
cmake --preset release >/dev/null
cmake --build --preset release --target fingerings_bench selection_bench tuner_bench

# The build's files are written out and the machine left to settle before
# anything is timed: a run started right after a build came out slower than the
# same binary run alone a few minutes later.
sync
sleep 3

cpu="${LADORIS_BENCH_CPU:-$(taskset -cp $$ | sed 's/.*: *//; s/[,-].*//')}"
repetitions="${LADORIS_BENCH_REPETITIONS:-5}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bin=build/release/bench

echo "== $(nproc) cores ($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)); benchmarks on CPU $cpu; load average $(cut -d' ' -f1-3 /proc/loadavg)"
for b in fingerings/fingerings_bench fingerings/selection_bench; do
    echo "== $(basename "$b")"
    taskset -c "$cpu" "$bin/$b" --benchmark_repetitions="$repetitions" \
        --benchmark_report_aggregates_only=true --benchmark_counters_tabular=true \
        --benchmark_out="$out/$(basename "$b").json" --benchmark_out_format=json
done
echo "== tuner_bench"
taskset -c "$cpu" "$bin/tuner/tuner_bench" --benchmark_counters_tabular=true \
    --benchmark_out="$out/tuner_bench.json" --benchmark_out_format=json
echo "== bench-startup.sh"
LADORIS_BENCH_CPU="$cpu" bash scripts/bench-startup.sh | tee "$out/startup.txt"

# The summary: one line per benchmark (its median over the repetitions), read
# from Google Benchmark's JSON, in which every field is a line of its own.
echo
echo "== summary ($(nproc) cores, CPU $cpu, load average $(cut -d' ' -f1-3 /proc/loadavg))"
cat "$out"/fingerings_bench.json "$out"/selection_bench.json "$out"/tuner_bench.json | awk '
    function flush() {
        if (name == "" || (aggregate != "" && aggregate != "median")) return
        if (share != "")
            printf "%-44s %10.1f us: %5.3f of a 60 Hz frame  (target <= 0.25)\n", name, us, share
        else if (target != "")
            printf "%-44s %10.2f %s wall, %6.2f %s CPU      (target <= %g ms)\n", name, time, unit, cpu, unit, target
        else if (gap != "")
            printf "%-44s median loop gap %.1f ms, max %.1f ms      (target <= 10 ms)\n", name, gap, maxgap
    }
    /^ *\{ *$/ { name = ""; aggregate = ""; share = ""; target = ""; gap = "" }
    /"run_name":/ { gsub(/.*"run_name": "|",$/, ""); name = $0 }
    /"aggregate_name":/ { gsub(/.*"aggregate_name": "|",$/, ""); aggregate = $0 }
    /"real_time":/ { gsub(/.*: |,$/, ""); time = $0 }
    /"cpu_time":/ { gsub(/.*: |,$/, ""); cpu = $0 }
    /"time_unit":/ { gsub(/.*: "|",?$/, ""); unit = $0 }
    /"us":/ { gsub(/.*: |,$/, ""); us = $0 }
    /"frame_share":/ { gsub(/.*: |,$/, ""); share = $0 }
    /"target_ms":/ { gsub(/.*: |,$/, ""); target = $0 }
    /"median_gap_ms":/ { gsub(/.*: |,$/, ""); gap = $0 }
    /"max_gap_ms":/ { gsub(/.*: |,$/, ""); maxgap = $0 }
    /^ *\},? *$/ { flush(); name = "" }
'
sed -n '/^ladoris\|^bare window\|^ratio\|^start-up:/p' "$out/startup.txt"
