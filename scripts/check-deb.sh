#!/usr/bin/env bash
# Builds the release program, packs the .deb with CPack, checks it with lintian
# (no error, no warning), installs it with dpkg (as root; apt-get pulls in what
# it depends on), checks that every tuning's folder names its tuning and holds
# its files as its manifest lists them, validates the installed AppStream
# metainfo and menu entry (no hint either), starts the installed program
# headless the way its menu entry does (by its Exec, with no Path: from a folder
# that holds no data, for a user who has no settings yet), checks that it paints
# its main window without an error box first, that it is still running 2 s
# later and that it went to the installed data folder by itself, writing nothing
# into the user's data folder; does the same for every action of the menu entry
# (one per tuning, each in that tuning's data folder); then removes the package
# again. tunegen, installed beside the program, must make a folder for a
# tuning of its own in which the installed program starts the same way, and
# refuse bad input with exit code 1, leaving nothing behind.
# LADORIS_DEB_BUILD names an already configured build folder to use instead of
# build/dist (the package preset's folder).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ "$(id -u)" -ne 0 ]; then
    echo "check-deb.sh installs a package: run it as root" >&2
    exit 1
fi
bash scripts/deps.sh --test
export DEBIAN_FRONTEND=noninteractive
tools=()
command -v appstreamcli >/dev/null || tools+=(appstream)
command -v desktop-file-validate >/dev/null || tools+=(desktop-file-utils)
command -v lintian >/dev/null || tools+=(lintian)
if [ ${#tools[@]} -ne 0 ]; then
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${tools[@]}"
fi

# A release build of its own (the package preset): the package holds the program
# and its data only.
build="${LADORIS_DEB_BUILD:-build/dist}"
[ -n "${LADORIS_DEB_BUILD:-}" ] || cmake --preset package >/dev/null
cmake --build "$build"
# The first-paint watch of the start-up benchmark tells whether the installed
# program reaches its main window without an error box (missing data, say).
bench=build/bench-startup
cmake -S bench/startup -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bench"
rm -f "$build"/ladoris_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/ladoris_*.deb)
echo "== package: $deb"
dpkg-deb --field "$deb"

dpkg-deb --field "$deb" Depends | grep -q 'qt6-translations-l10n' ||
    { echo "the package does not depend on qt6-translations-l10n" >&2; exit 1; }

echo "== lintian"
lintian --fail-on error,warning "$deb"

installed=0
pid=
work=$(mktemp -d)
user=$(mktemp -d)
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
    if [ "$installed" = 1 ]; then
        dpkg -r ladoris >/dev/null || true
    fi
    rm -rf "$user"
}
trap cleanup EXIT

echo "== install"
if ! dpkg -i "$deb"; then
    apt-get install -f -y -qq --no-install-recommends
fi
dpkg-query -W -f='${Status}\n' ladoris | grep -q "install ok installed"
installed=1

desktop=/usr/share/applications/ladoris.desktop
metainfo=/usr/share/metainfo/io.github.ladoris.Ladoris.metainfo.xml
for f in /usr/bin/ladoris /usr/bin/tunegen "$desktop" "$metainfo" /usr/share/icons/hicolor/32x32/apps/ladoris.png \
    /usr/share/ladoris/textura.bmp /usr/share/ladoris/t_europa.bmp /usr/share/ladoris/t_usa.bmp \
    /usr/share/ladoris/C.apl /usr/share/ladoris/1.wav /usr/share/ladoris/6.wav \
    /usr/share/ladoris/tuning.txt \
    /usr/share/ladoris/drop-d/D.apl /usr/share/ladoris/drop-d/t_europa.bmp \
    /usr/share/ladoris/drop-d/6.wav /usr/share/ladoris/drop-d/tuning.txt \
    /usr/share/man/man1/ladoris.1.gz /usr/share/man/man1/tunegen.1.gz \
    /usr/share/doc/ladoris/copyright \
    /usr/share/doc/ladoris/changelog.gz; do
    [ -f "$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done

# Every tuning's folder names its tuning, and holds the files tunegen's
# manifest lists, as it wrote them.
for d in /usr/share/ladoris/*/; do
    [ -f "$d/tuning.txt" ] || { echo "missing after install: ${d}tuning.txt" >&2; exit 1; }
    (cd "$d" && sha256sum --quiet -c SHA256SUMS) || { echo "$d: files differ from SHA256SUMS" >&2; exit 1; }
done

echo "== validate"
appstreamcli validate --no-net "$metainfo"
# desktop-file-validate passes an entry with hints; they count as faults here.
hints=$(desktop-file-validate "$desktop")
[ -z "$hints" ] || { echo "$hints" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
# A user without settings or data of the program's yet, and a folder without data.
export XDG_CONFIG_HOME=$user/config XDG_DATA_HOME=$user/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$user/elsewhere"
# Starts one command of the menu entry headless, run from `from`: it must paint
# its main window without an error box first, and 2 s later still be running in
# the folder `folder`. The command holds no field codes, so it runs as written.
start_headless() {
    local label=$1 folder=$2 from=$3
    shift 3
    local words=("$@")
    words[0]=$(command -v "${words[0]}")
    local first
    first=$(cd "$from" && "$root/$bench/bench_launch" "$root/$bench/libladoris_firstpaint.so" \
        "${words[@]}") || { echo "$label: the installed program showed no main window" >&2; exit 1; }
    echo "$label: first painted window: $first"
    local log
    log=$(mktemp)
    (
        cd "$from"
        exec "${words[@]}"
    ) >"$log" 2>&1 &
    pid=$!
    sleep 2
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && rc=0 || rc=$?
        pid=
        echo "$label: the installed program ended within 2 s (exit code $rc):" >&2
        cat "$log" >&2
        exit 1
    fi
    local cwd
    cwd=$(readlink "/proc/$pid/cwd")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    [ "$cwd" = "$folder" ] || { echo "$label: the program ran in $cwd, not $folder" >&2; exit 1; }
    echo "$label: started in $cwd and still running after 2 s"
    [ -s "$log" ] && { echo "-- its output:"; cat "$log"; }
    rm -f "$log"
}

# The menu entry names no folder to start in: started wherever the desktop
# starts it (here a folder without data), the program goes to its data itself.
echo "== start through the menu entry"
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$desktop")
path_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Path=//p' "$desktop")
[ -n "$exec_line" ] && [ -z "$path_line" ] || { echo "bad Exec or a Path in $desktop" >&2; exit 1; }
read -ra words <<<"$exec_line"
start_headless "menu entry" /usr/share/ladoris "$user/elsewhere" "${words[@]}"
[ -z "$(ls -A "$XDG_DATA_HOME")" ] || { echo "menu entry: wrote into $XDG_DATA_HOME" >&2; exit 1; }

# Each action starts the program in the data folder of one tuning, by the Exec
# "env -C <folder> <program>": standard's is the data folder, and every other
# tuning has a folder within it.
echo "== start every tuning's action"
read -ra actions <<<"$(sed -n 's/^Actions=//p' "$desktop" | tr ';' ' ')"
folders=(/usr/share/ladoris/*/)
if [ ${#actions[@]} -ne $((${#folders[@]} + 1)) ]; then
    echo "${#actions[@]} actions in $desktop for ${#folders[@]} tunings beside standard" >&2
    exit 1
fi
for id in "${actions[@]}"; do
    action_exec=$(sed -n "/^\[Desktop Action $id\]/,/^\[/s/^Exec=//p" "$desktop")
    read -ra words <<<"$action_exec"
    folder=${words[2]:-}
    if [ ${#words[@]} -ne 4 ] || [ "${words[0]}" != env ] || [ "${words[1]}" != -C ] ||
        [ ! -f "$folder/textura.bmp" ] || [ ! -f "$folder/C.apl" ] || [ ! -f "$folder/6.wav" ] ||
        [ ! -f "$folder/tuning.txt" ]; then
        echo "action $id: bad Exec \"$action_exec\" or no data in its folder" >&2
        exit 1
    fi
    start_headless "action $id" "$folder" / "${words[@]}"
done

# tunegen from the PATH, as its manual page shows it: a tuning of one's own,
# whole and checked by its manifest, in which the program starts; bad input
# leaves nothing behind.
echo "== tunegen"
tunegen "$work/open-c" C2 G2 C3 G3 C4 E4
[ "$(cat "$work/open-c/tuning.txt")" = "C2 G2 C3 G3 C4 E4" ] ||
    { echo "tunegen: tuning.txt holds \"$(cat "$work/open-c/tuning.txt")\"" >&2; exit 1; }
(cd "$work/open-c" && sha256sum --quiet -c SHA256SUMS) ||
    { echo "tunegen: the folder differs from its SHA256SUMS" >&2; exit 1; }
start_headless "tunegen's folder" "$work/open-c" "$work/open-c" ladoris
rc=0
tunegen "$work/five" C2 G2 C3 G3 C4 2>"$work/five.err" || rc=$?
if [ "$rc" -ne 1 ] || [ -e "$work/five" ] || ! grep -q '^tunegen: .*not 5$' "$work/five.err"; then
    echo "tunegen with five pitches: exit code $rc, said: $(cat "$work/five.err")" >&2
    exit 1
fi
echo "tunegen: made $work/open-c, refused five pitches"

echo "== remove"
dpkg -r ladoris
installed=0
for f in /usr/bin/ladoris /usr/bin/tunegen; do
    [ ! -e "$f" ] || { echo "$f left after removal" >&2; exit 1; }
done
echo "check-deb: OK"
