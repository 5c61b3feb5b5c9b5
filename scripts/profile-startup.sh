#!/usr/bin/env bash
# Where start-up goes: the program and the bare Qt window of
# scripts/bench-startup.sh, each from process start to its first painted
# window, split into phases at the program's own functions; beside them the
# bare window with two lines of text in the program's two faces
# (bench/startup/text_window.cpp), which shows what text alone costs.
#   - Instructions per phase, counted by valgrind's callgrind: the same figures
#     on every run, however busy the machine is.
#   - Minor page faults of a run (each one maps a page of code, data or heap).
#   - As root, with the kernel's tracing file system, milliseconds per phase:
#     the medians of LADORIS_BENCH_RUNS runs (default 21), pinned to one CPU,
#     with uprobes at the same functions (each hit costs a few microseconds).
# Uses the build of bench-startup.sh (LADORIS_BENCH_BUILD as there).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs="${LADORIS_BENCH_RUNS:-21}"
bash scripts/deps.sh --bench --with-valgrind

build="${LADORIS_BENCH_BUILD:-build/dist}"
[ -n "${LADORIS_BENCH_BUILD:-}" ] || cmake --preset package >/dev/null
cmake --build "$build" --target ladoris ladoris_data ladoris_art >/dev/null
bench=build/bench-startup
cmake -S bench/startup -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bench" >/dev/null

program="$root/$build/ladoris"
bare="$root/$bench/bare_window"
text="$root/$bench/text_window"
launcher="$root/$bench/bench_launch"
watch="$root/$bench/libladoris_firstpaint.so"

# The phases, each named by the function that starts it (as callgrind and nm -C
# spell it); the first phase, from exec to main, loads and links the libraries.
phases=(
    "fonts|ladoris::useProgramFonts()"
    "QApplication|QApplication::QApplication(int&, char**, int)"
    "icons, style, tuning file|ladoris::runProgram(QApplication&)"
    "main window built|TForm1::TForm1(std::array<int, 6ul> const&)"
    "fretboard picture read|TForm1::FormCreate()"
    "tuner window built|TForm2::TForm2()"
    "first tone's file opened|TForm2::FormCreate()"
    "about window built|TForm3::TForm3()"
    "main window shown|QWidget::show()"
    "first paint|QApplication::exec()"
)
bare_phases=(
    "QApplication|QApplication::QApplication(int&, char**, int)"
    "window shown|QWidget::show()"
    "first paint|QApplication::exec()"
)

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
out=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$out"' EXIT
cd "$build/share"

# callgrind <name> <binary> <phase>...: prints the instructions of each phase.
# callgrind writes its counts out each time a phase's function is entered
# (the counts since the last time), and at the end.
callgrind() {
    local name=$1 binary=$2 args=() p
    shift 2
    for p in "$@"; do args+=("--dump-before=${p#*|}"); done
    LADORIS_BENCH_FD=3 LD_PRELOAD="$watch" valgrind --tool=callgrind "${args[@]}" \
        --callgrind-out-file="$out/$name" "$binary" 3>/dev/null 2>/dev/null
    local k=1 file trigger label="libraries loaded and linked, up to main"
    while [ -e "$out/$name.$k" ]; do k=$((k + 1)); done
    for file in $(seq -f "$out/$name.%g" 1 $((k - 1))) "$out/$name"; do
        printf '%s\t%s\n' "$label" "$(sed -n 's/^totals: //p' "$file")"
        trigger=$(sed -n 's/^desc: Trigger: --dump-before=//p' "$file")
        for p in "$@"; do
            if [ "${p#*|}" = "$trigger" ]; then label=${p%%|*}; fi
        done
    done | awk -F'\t' '
        !($1 in ir) { order[++n] = $1 }
        { ir[$1] += $2; total += $2 }
        END {
            for (i = 1; i <= n; i++) printf "  %-42s %7.2f M\n", order[i], ir[order[i]] / 1e6
            printf "  %-42s %7.2f M\n", "total, to the first paint", total / 1e6
        }'
}

echo "== instructions (callgrind)"
echo "ladoris"
callgrind program "$program" "${phases[@]}"
echo "bare window"
callgrind bare "$bare" "${bare_phases[@]}"
echo "bare window with two lines of text"
callgrind text "$text" "fonts|ladoris::useProgramFonts()" "${bare_phases[@]}"

# What the instructions of the whole run are spent in (inclusive counts, so a
# line may hold part of another: label sizing holds fonts loaded for it).
echo "== ladoris, by what the work is (instructions, inclusive)"
LADORIS_BENCH_FD=3 LD_PRELOAD="$watch" valgrind --tool=callgrind \
    --callgrind-out-file="$out/whole" "$program" 3>/dev/null 2>/dev/null
callgrind_annotate --inclusive=yes --threshold=100 "$out/whole" >"$out/whole.txt"
while IFS='|' read -r label fn; do
    ir=$(grep -F -m1 "???:$fn" "$out/whole.txt" | awk '{ gsub(",", "", $1); print $1 }')
    printf '  %-56s %6.2f M\n' "$label" "$(awk -v v="${ir:-0}" 'BEGIN { print v / 1e6 }')"
done <<'LIST'
fontconfig set up with the program's faces|ladoris::useProgramFonts()
fonts found and opened (Qt font database, FreeType)|QFontDatabasePrivate::load(QFontPrivate const*, int)
text shaped (HarfBuzz; per face, its tables read first)|hb_shape_full
glyphs rendered (FreeType)|QFontEngineFT::loadGlyph(
labels measured|ladoris::Label::sizeHint() const
text drawn|QPainter::drawText(QRect const&, int, QString const&, QRect*)
bevels of buttons drawn|qDrawWinButton(QPainter*, int, int, int, int
frames of fields and lists drawn|qDrawWinPanel(QPainter*, int, int, int, int
BMP pictures decoded|ladoris::decodeBmp(
text fields made (QLineEdit, QPlainTextEdit)|QLineEdit::QLineEdit(QWidget*)
  the two memos|QPlainTextEdit::QPlainTextEdit(QWidget*)
accessible interfaces made as names are set|QAccessible::updateAccessibility(
LIST

echo "== minor page faults, one run"
for binary in "$program" "$bare" "$text"; do
    printf '  %-12s %s\n' "$(basename "$binary")" "$("$launcher" "$watch" "$binary" | awk '{ print $6 }')"
done

tracing=/sys/kernel/tracing
if [ "$(id -u)" -ne 0 ] || [ ! -w "$tracing/uprobe_events" ]; then
    echo "== milliseconds per phase: skipped (needs root and $tracing)"
    exit 0
fi
# uprobe offsets are file offsets: a symbol's address moved by its segment's.
offset() { # <binary> <function as nm -C prints it>
    local addr type off va pa filesz memsz rest
    addr=$(nm -C --defined-only "$1" |
        awk -v f="$2" '($2 == "T" || $2 == "t") && substr($0, 20) == f { print $1; exit }')
    addr=$((16#$addr))
    while read -r type off va pa filesz memsz rest; do
        if [ "$type" = LOAD ] && ((addr >= va && addr < va + memsz)); then
            printf '0x%x\n' $((addr - va + off))
            return
        fi
    done < <(readelf -lW "$1")
}
group=ladoris_startup_$$
probes=(
    "p:$group/p01 $program:$(offset "$program" main)"
    "r:$group/p03 $program:$(offset "$program" "ladoris::useProgramFonts()")"
    "p:$group/p04 $program:$(offset "$program" "ladoris::runProgram(QApplication&)")"
    "p:$group/p05 $program:$(offset "$program" "TForm1::TForm1(std::array<int, 6ul> const&)")"
    "p:$group/p06 $program:$(offset "$program" "TForm1::FormCreate()")"
    "p:$group/p07 $program:$(offset "$program" "TForm2::TForm2()")"
    "p:$group/p08 $program:$(offset "$program" "TForm2::FormCreate()")"
    "p:$group/p09 $program:$(offset "$program" "TForm3::TForm3()")"
    "p:$group/b01 $bare:$(offset "$bare" main)"
)
labels="exec to main: libraries loaded and linked|fonts|QApplication|icons, style, tuning file|main window built|fretboard picture read|tuner window built|first tone's file opened|about window built, shown, first paint"
cleanup_probes() {
    echo 0 >"$tracing/events/$group/enable" 2>/dev/null || true
    for e in sched_process_exec sched_process_exit; do
        echo 0 >"$tracing/events/sched/$e/enable"
    done
    for p in "${probes[@]}"; do
        echo "-:$group/$(echo "$p" | sed 's|^.:[^/]*/\([^ ]*\).*|\1|')" >>"$tracing/uprobe_events" 2>/dev/null || true
    done
    rm -rf "$XDG_RUNTIME_DIR" "$out"
}
trap cleanup_probes EXIT
for p in "${probes[@]}"; do echo "$p" >>"$tracing/uprobe_events"; done
echo >"$tracing/trace"
echo 1 >"$tracing/events/$group/enable"
for e in sched_process_exec sched_process_exit; do echo 1 >"$tracing/events/sched/$e/enable"; done
cpu="${LADORIS_BENCH_CPU:-$(taskset -cp $$ | sed 's/.*: *//; s/[,-].*//')}"
launch() { taskset -c "$cpu" "$launcher" "$watch" "$@" >/dev/null; }
launch "$program"
launch "$bare"
echo >"$tracing/trace"
for ((i = 0; i < runs; i++)); do
    launch "$program"
    launch "$bare"
done
echo 0 >"$tracing/events/$group/enable"
cp "$tracing/trace" "$out/trace"

# Each run: exec, the probes in order, exit; a phase is the time between two.
awk -v labels="$labels" '
    BEGIN { n = split(labels, label, "|") }
    /sched_process_exec:/ && /filename=.*(ladoris|bare_window) / {
        pid = $0; sub(/.*pid=/, "", pid); sub(/ .*/, "", pid)
        kind = /bare_window/ ? "bare" : "ladoris"
        run[pid] = kind; k[pid] = 0; t0[pid] = last[pid] = time($0); next }
    {
        split($1, c, "-"); pid = c[length(c)]
        if (!(pid in run)) next
        if (/sched_process_exit:/) {
            print run[pid] "\t" (run[pid] == "bare" ? "main to the first paint" : label[n]) "\t" time($0) - last[pid]
            print run[pid] "\ttotal\t" time($0) - t0[pid]
            delete run[pid]; next }
        if (run[pid] == "bare") { print "bare\texec to main: libraries loaded and linked\t" time($0) - last[pid] }
        else print "ladoris\t" label[++k[pid]] "\t" time($0) - last[pid]
        last[pid] = time($0)
    }
    function time(line,  f, i) {
        n2 = split(line, f, " ")
        for (i = 1; i <= n2; i++) if (f[i] ~ /^[0-9]+\.[0-9]+:$/) return substr(f[i], 1, length(f[i]) - 1) * 1000
    }' "$out/trace" | sort -t$'\t' -k1,1 -k2,2 -k3,3g | awk -F'\t' '
    { key = $1 "\t" $2; if (!(key in count)) order[++n] = key; v[key, ++count[key]] = $3 }
    END {
        for (i = 1; i <= n; i++) {
            key = order[i]; c = count[key]
            m = (c % 2) ? v[key, (c + 1) / 2] : (v[key, c / 2] + v[key, c / 2 + 1]) / 2
            split(key, f, "\t"); printf "%s\t%s\t%.2f\t%d\n", f[1], f[2], m, c
        }
    }' >"$out/medians"
echo "== milliseconds per phase, medians of $runs runs each on CPU $cpu (uprobes; load average $(cut -d' ' -f1-3 /proc/loadavg))"
for kind in ladoris bare; do
    echo "$kind"
    awk -F'\t' -v k="$kind" -v labels="$labels" '
        BEGIN { n = split(labels, l, "|"); l[++n] = "main to the first paint"; l[++n] = "total" }
        $1 == k { m[$2] = $3 }
        END { for (i = 1; i <= n; i++) if (l[i] in m) printf "  %-42s %7.2f ms\n", l[i], m[l[i]] }' "$out/medians"
done
