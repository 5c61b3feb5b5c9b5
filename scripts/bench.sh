#!/usr/bin/env bash
# Every benchmark of the project in one run: builds the release preset's
# benchmarks and runs, in this order,
#   - fingerings_bench: the identification scan of the biggest data folder and
#     the lookup of the chord with the most lines, as shares of a 60 Hz frame;
#   - selection_bench: the main window's paths, from a chord chosen in the list
#     to its first fingering drawn, a typed fingering with 11,000 matches, and
#     a click on the fretboard to the chord named;
#   - namer_bench: the chord namer, a shape named and its rows made, for
#     typical shapes, the worst of them and every shape of the first five frets;
#   - tuner_bench: the tuner's loop gap, Stop and the memory of a Play; from
#     play() to the first sample the sound output hands to the device; the
#     listening tuner whole, on sound fed through SDL's disk driver (first and
#     settled readings of plucked strings, a weak fundamental, CPU);
#   - sound_bench: plucked strings made against real time, the first block of
#     a strum, the pitch tracker's CPU while listening;
#   - pitch_compare: the pitch detector against aubio's on the same sounds
#     (accuracy, time to a reading, octave errors, CPU), a Markdown table;
#   - tunings_bench: a tuning of one's own made into a fresh user data folder
#     (run on two CPUs, as on a 2-core machine), and the lookups of the
#     tunings' folders; switch_bench: the same through the main window, a
#     shipped tuning chosen in its menu up to the window painted anew, and a
#     tuning of one's own typed, made and shown (also on two CPUs);
#   - scripts/bench-startup.sh: start-up time and memory against a bare window;
# then prints a summary of every figure against its target, with the machine's
# core count. The Google Benchmark programs run pinned to one CPU, as
# bench-startup.sh pins its runs (tunings_bench to that CPU and the next one
# this shell may use): on a machine whose CPUs differ in speed, unpinned figures
# wander with the CPU a run lands on.
#   LADORIS_BENCH_CPU          the CPU to run on (default: the first one this shell may use)
#   LADORIS_BENCH_REPETITIONS  repetitions of each fingering benchmark, whose
#                              medians count (default 5)
#   LADORIS_BENCH_RUNS         passed on to bench-startup.sh
# Arguments, when given, name the groups to run, of fingerings (fingerings_bench),
# selection, namer, tuner, sound (sound_bench and pitch_compare), tunings
# (tunings_bench and switch_bench) and startup; only their programs are built:
# `bash scripts/bench.sh sound`.
set -euo pipefail
cd "$(dirname "$0")/.."
groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(fingerings selection namer tuner sound tunings startup)
for g in "${groups[@]}"; do
    case "$g" in
    fingerings | selection | namer | tuner | sound | tunings | startup) ;;
    *)
        echo "unknown group \"$g\": name fingerings, selection, namer, tuner, sound, tunings or startup" >&2
        exit 2
        ;;
    esac
done
wanted() { [[ " ${groups[*]} " == *" $1 "* ]]; }
bash scripts/deps.sh --bench

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
cmake --preset release >/dev/null
targets=()
wanted fingerings && targets+=(fingerings_bench)
wanted selection && targets+=(selection_bench)
wanted namer && targets+=(namer_bench)
wanted tuner && targets+=(tuner_bench)
wanted sound && targets+=(sound_bench pitch_compare)
wanted tunings && targets+=(tunings_bench switch_bench)
[ ${#targets[@]} -eq 0 ] || cmake --build --preset release --target "${targets[@]}"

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
for b in fingerings/fingerings_bench fingerings/selection_bench theory/namer_bench sound/sound_bench; do
    case "$b" in
    */fingerings_bench) wanted fingerings || continue ;;
    */selection_bench) wanted selection || continue ;;
    */namer_bench) wanted namer || continue ;;
    */sound_bench) wanted sound || continue ;;
    esac
    echo "== $(basename "$b")"
    taskset -c "$cpu" "$bin/$b" --benchmark_repetitions="$repetitions" \
        --benchmark_report_aggregates_only=true --benchmark_counters_tabular=true \
        --benchmark_out="$out/$(basename "$b").json" --benchmark_out_format=json
done
if wanted tuner; then
    echo "== tuner_bench"
    taskset -c "$cpu" "$bin/tuner/tuner_bench" --benchmark_counters_tabular=true \
        --benchmark_out="$out/tuner_bench.json" --benchmark_out_format=json
fi
if wanted sound; then
    echo "== pitch_compare"
    taskset -c "$cpu" "$bin/sound/pitch_compare" | tee "$out/pitch_compare.txt" ||
        echo "pitch_compare: the program's detector misses a target"
fi
if wanted tunings; then
    # Two CPUs: the one above and the next one this shell may use.
    second=$(taskset -cp $$ | sed 's/.*: *//' | tr ',' '\n' |
        awk -F- -v c="$cpu" '{ for (i = $1; i <= ($2 == "" ? $1 : $2); i++) if (i > c) { print i; exit } }')
    echo "== tunings_bench (CPUs $cpu${second:+,$second})"
    taskset -c "$cpu${second:+,$second}" "$bin/tunings/tunings_bench" --benchmark_counters_tabular=true \
        --benchmark_out="$out/tunings_bench.json" --benchmark_out_format=json
    echo "== switch_bench (CPUs $cpu${second:+,$second})"
    taskset -c "$cpu${second:+,$second}" "$bin/tunings/switch_bench" --benchmark_counters_tabular=true \
        --benchmark_out="$out/switch_bench.json" --benchmark_out_format=json
fi
if wanted startup; then
    echo "== bench-startup.sh"
    LADORIS_BENCH_CPU="$cpu" bash scripts/bench-startup.sh | tee "$out/startup.txt"
fi

# The summary: one line per benchmark (its median over the repetitions), read
# from Google Benchmark's JSON, in which every field is a line of its own.
echo
echo "== summary ($(nproc) cores, CPU $cpu, load average $(cut -d' ' -f1-3 /proc/loadavg))"
for j in fingerings_bench selection_bench namer_bench tuner_bench sound_bench tunings_bench switch_bench; do
    [ ! -f "$out/$j.json" ] || cat "$out/$j.json"
done | awk '
    function flush() {
        if (name == "" || (aggregate != "" && aggregate != "median")) return
        if (worstus != "")
            printf "%-44s %10.2f us a shape on average, worst %.1f us  (target <= %g us)\n", name, meanus, worstus, targetus
        else if (targetus != "")
            printf "%-44s %10.2f %s a shape                  (target <= %g us)\n", name, time, unit, targetus
        else if (madems != "")
            printf "%-44s median %.0f ms, worst %.0f ms wall, %.0f ms CPU  (target <= %g ms on 2 cores)\n", name, madems, worstms, cpums, targetmade
        else if (firstms != "")
            printf "%-44s first %.1f ms (SDL loaded), then median %.1f ms, worst %.1f ms  (target <= 30 ms)\n", name, firstms, medianms, worstms
        else if (switchms != "")
            printf "%-44s median %.1f ms, worst %.1f ms wall  (target <= %g ms)\n", name, switchms, worstms, targetswitch
        else if (share != "")
            printf "%-44s %10.1f us: %5.3f of a 60 Hz frame  (target <= 0.25)\n", name, us, share
        else if (target != "")
            printf "%-44s %10.2f %s wall, %6.2f %s CPU      (target <= %g ms)\n", name, time, unit, cpu, unit, target
        else if (gap != "")
            printf "%-44s median loop gap %.1f ms, max %.1f ms      (target <= 10 ms)\n", name, gap, maxgap
        else if (xrt != "")
            printf "%-44s %10.0f x real time                    (target >= 50 x)\n", name, xrt
        else if (cpupct != "")
            printf "%-44s %10.2f %% of one core while listening   (target < 5 %%)\n", name, cpupct
        else if (name ~ /PlayToFirstSample/)
            printf "%-44s median %5.1f ms, worst %5.1f ms from play() to the device (target <= 30 ms)\n", name, medianms, worstms
        else if (settled != "")
            printf "%-44s %d plucks: first reading median %.0f ms, worst %.0f ms (target <= 150 ms); settled within %.2f cent (target <= 0.5); %d wrong notes, %d unread, %d fell behind\n", name, cases, medfirst, worstfirst, settled, wrongnote, noreading, behind
        else if (notE2 != "")
            printf "%-44s %d readings of an E2 whose fundamental is 30 dB under its second partial, %d not E2 (target 0)\n", name, readings, notE2
        else if (name ~ /FirstBlock/)
            printf "%-44s %10.1f %s CPU: a strum set up, 256 frames made (within the 30 ms from key to device)\n", name, cpu, unit
    }
    /^ *\{ *$/ { name = ""; aggregate = ""; share = ""; target = ""; gap = ""; xrt = ""; cpupct = ""; settled = ""; notE2 = ""; firstms = ""; targetus = ""; worstus = ""; madems = ""; switchms = "" }
    /"run_name":/ { gsub(/.*"run_name": "|",$/, ""); name = $0 }
    /"aggregate_name":/ { gsub(/.*"aggregate_name": "|",$/, ""); aggregate = $0 }
    /"real_time":/ { gsub(/.*: |,$/, ""); time = $0 }
    /"cpu_time":/ { gsub(/.*: |,$/, ""); cpu = $0 }
    /"time_unit":/ { gsub(/.*: "|",?$/, ""); unit = $0 }
    /"us":/ { gsub(/.*: |,$/, ""); us = $0 }
    /"frame_share":/ { gsub(/.*: |,$/, ""); share = $0 }
    /"target_us":/ { gsub(/.*: |,$/, ""); targetus = $0 }
    /"mean_us":/ { gsub(/.*: |,$/, ""); meanus = $0 }
    /"worst_us":/ { gsub(/.*: |,$/, ""); worstus = $0 }
    /"first_ms":/ { gsub(/.*: |,$/, ""); firstms = $0 }
    /"made_ms":/ { gsub(/.*: |,$/, ""); madems = $0 }
    /"cpu_ms":/ { gsub(/.*: |,$/, ""); cpums = $0 }
    /"target_made_ms":/ { gsub(/.*: |,$/, ""); targetmade = $0 }
    /"switch_ms":/ { gsub(/.*: |,$/, ""); switchms = $0 }
    /"target_switch_ms":/ { gsub(/.*: |,$/, ""); targetswitch = $0 }
    /"median_ms":/ { gsub(/.*: |,$/, ""); medianms = $0 }
    /"worst_ms":/ { gsub(/.*: |,$/, ""); worstms = $0 }
    /"target_ms":/ { gsub(/.*: |,$/, ""); target = $0 }
    /"median_gap_ms":/ { gsub(/.*: |,$/, ""); gap = $0 }
    /"max_gap_ms":/ { gsub(/.*: |,$/, ""); maxgap = $0 }
    /"x_realtime":/ { gsub(/.*: |,$/, ""); xrt = $0 }
    /"cpu_percent":/ { gsub(/.*: |,$/, ""); cpupct = $0 }
    /"cases":/ { gsub(/.*: |,$/, ""); cases = $0 }
    /"median_first_ms":/ { gsub(/.*: |,$/, ""); medfirst = $0 }
    /"worst_first_ms":/ { gsub(/.*: |,$/, ""); worstfirst = $0 }
    /"worst_settled_cents":/ { gsub(/.*: |,$/, ""); settled = $0 }
    /"wrong_note":/ { gsub(/.*: |,$/, ""); wrongnote = $0 }
    /"no_reading":/ { gsub(/.*: |,$/, ""); noreading = $0 }
    /"fell_behind":/ { gsub(/.*: |,$/, ""); behind = $0 }
    /"not_E2":/ { gsub(/.*: |,$/, ""); notE2 = $0 }
    /"readings":/ { gsub(/.*: |,$/, ""); readings = $0 }
    /^ *\},? *$/ { flush(); name = "" }
'
[ ! -f "$out/pitch_compare.txt" ] || grep '^pitch ' "$out/pitch_compare.txt"
[ ! -f "$out/startup.txt" ] || sed -n '/^ladoris\|^bare window\|^ratio\|^start-up:/p' "$out/startup.txt"
