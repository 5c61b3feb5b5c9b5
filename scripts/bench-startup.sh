#!/usr/bin/env bash
# Start-up and memory benchmark: builds the program (release) and, beside it, a
# bare Qt Widgets program that shows one empty window; runs both headless in the
# program's data folder, alternating, and times each from process start to its
# first painted main window, with its peak resident memory up to then. Prints
# the medians and the ratios program / bare window against the targets (1.3 for
# both), and, to show where the time goes, when QApplication was constructed
# (loading and linking of the libraries is done by then).
# Every run is pinned to one CPU, the same for both programs: on a machine whose
# CPUs differ in speed (virtual machines often do) unpinned runs land on either
# and the medians wander.
#   LADORIS_BENCH_RUNS   runs of each program (default 21)
#   LADORIS_BENCH_CPU    the CPU to run on (default: the first one this shell may use)
#   LADORIS_BENCH_BUILD  an already configured build folder of the program to
#                        use instead of build/dist
#   --check              exit with status 1 when a target is missed
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
check=0
[ "${1:-}" = "--check" ] && check=1
runs="${LADORIS_BENCH_RUNS:-21}"
bash scripts/deps.sh --bench

# The release build that scripts/check-deb.sh packs (the package preset).
build="${LADORIS_BENCH_BUILD:-build/dist}"
[ -n "${LADORIS_BENCH_BUILD:-}" ] || cmake --preset package >/dev/null
cmake --build "$build" --target ladoris ladoris_data ladoris_art
bench=build/bench-startup
cmake -S bench/startup -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bench"

program="$root/$build/ladoris"
bare="$root/$bench/bare_window"
launcher="$root/$bench/bench_launch"
watch="$root/$bench/libladoris_firstpaint.so"

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
cd "$build/share"

cpu="${LADORIS_BENCH_CPU:-$(taskset -cp $$ | sed 's/.*: *//; s/[,-].*//')}"
launch() { taskset -c "$cpu" "$launcher" "$watch" "$@"; }

results=$(mktemp -p "$XDG_RUNTIME_DIR")
# One run of each first, unrecorded, so that both start from a warm file cache.
launch "$program" >/dev/null
launch "$bare" >/dev/null
for ((i = 0; i < runs; i++)); do
    # A run that shows no main window (an error box, a crash) ends the benchmark.
    line=$(launch "$program")
    echo "program $line" >>"$results"
    line=$(launch "$bare")
    echo "bare $line" >>"$results"
done

median() { # <kind> <column>
    awk -v k="$1" -v c="$2" '$1 == k { print $c }' "$results" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
p_ms=$(median program 2)
b_ms=$(median bare 2)
p_kb=$(median program 3)
b_kb=$(median bare 3)
p_app=$(median program 6)
b_app=$(median bare 6)

awk -v pm="$p_ms" -v bm="$b_ms" -v pk="$p_kb" -v bk="$b_kb" -v pa="$p_app" -v ba="$b_app" \
    -v n="$runs" -v check="$check" -v cpu="$cpu" 'BEGIN {
    target = 1.3
    rt = pm / bm; rm = pk / bk
    printf "%d alternating runs each on CPU %s, medians (headless, offscreen)\n", n, cpu
    printf "%-14s %12s %16s %18s\n", "", "start-up ms", "peak RSS KiB", "QApplication ms"
    printf "%-14s %12.1f %16d %18.1f\n", "ladoris", pm, pk, pa
    printf "%-14s %12.1f %16d %18.1f\n", "bare window", bm, bk, ba
    printf "%-14s %12.2f %16.2f   (target <= %.1f)\n", "ratio", rt, rm, target
    printf "start-up: %s, peak memory: %s\n", rt <= target ? "met" : "MISSED", rm <= target ? "met" : "MISSED"
    exit (check && (rt > target || rm > target)) ? 1 : 0
}'
