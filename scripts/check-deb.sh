#!/usr/bin/env bash
# Builds the release program, packs the .deb with CPack, checks it with lintian
# (no error, no warning), installs it with dpkg (as root; apt-get pulls in what
# it depends on), validates the installed AppStream metainfo and menu entry (no
# hint either), starts the installed program headless the
# way its menu entry does (in the entry's Path, by its Exec), checks that it
# paints its main window without an error box first and that it is still
# running 2 s later, then removes the package again.
# LADORIS_DEB_BUILD names an already configured build folder to use instead of
# build/dist (the package preset's folder).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ "$(id -u)" -ne 0 ]; then
    echo "check-deb.sh installs a package: run it as root" >&2
    exit 1
fi
bash scripts/deps.sh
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

echo "== lintian"
lintian --fail-on error,warning "$deb"

installed=0
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    if [ "$installed" = 1 ]; then
        dpkg -r ladoris >/dev/null || true
    fi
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
for f in /usr/bin/ladoris "$desktop" "$metainfo" /usr/share/icons/hicolor/32x32/apps/ladoris.png \
    /usr/share/ladoris/textura.bmp /usr/share/ladoris/t_europa.bmp /usr/share/ladoris/t_usa.bmp \
    /usr/share/ladoris/C.apl /usr/share/ladoris/1.wav /usr/share/ladoris/6.wav \
    /usr/share/man/man1/ladoris.1.gz /usr/share/doc/ladoris/copyright \
    /usr/share/doc/ladoris/changelog.gz; do
    [ -f "$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done

echo "== validate"
appstreamcli validate --no-net "$metainfo"
# desktop-file-validate passes an entry with hints; they count as faults here.
hints=$(desktop-file-validate "$desktop")
[ -z "$hints" ] || { echo "$hints" >&2; exit 1; }

echo "== start through the menu entry"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
path_line=$(sed -n 's/^Path=//p' "$desktop")
[ -n "$exec_line" ] && [ -d "$path_line" ] || { echo "bad Exec/Path in $desktop" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
# Exec holds the command only (no field codes), so it runs as written.
program=$(command -v "${exec_line%% *}")
first=$(cd "$path_line" && "$root/$bench/bench_launch" "$root/$bench/libladoris_firstpaint.so" \
    "$program") || { echo "the installed program showed no main window" >&2; exit 1; }
echo "first painted window: $first"
log=$(mktemp)
(
    cd "$path_line"
    exec $exec_line
) >"$log" 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && rc=0 || rc=$?
    pid=
    echo "the installed program ended within 2 s (exit code $rc):" >&2
    cat "$log" >&2
    exit 1
fi
cwd=$(readlink "/proc/$pid/cwd")
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
[ "$cwd" = "$path_line" ] || { echo "the program ran in $cwd, not $path_line" >&2; exit 1; }
echo "started in $cwd and still running after 2 s"
[ -s "$log" ] && { echo "-- its output:"; cat "$log"; }
rm -f "$log"

echo "== remove"
dpkg -r ladoris
installed=0
[ ! -e /usr/bin/ladoris ] || { echo "/usr/bin/ladoris left after removal" >&2; exit 1; }
echo "check-deb: OK"
