#!/usr/bin/env bash
# Saves docs/screenshot.png: the main window with the chord C major chosen and
# the note ruler shown, drawn offscreen on the shipped data.
#   scripts/screenshot.sh [build-dir]     (default: build/dev, configured if needed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${1:-build/dev}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
    if [ "$build" = "$root/build/dev" ]; then
        cmake --preset dev >/dev/null
    else
        cmake -S . -B "$build" -G Ninja >/dev/null
    fi
fi
# The helper, and the data folder the program runs in.
targets=(ladoris_screenshot)
known="$(cmake --build "$build" --target help)"
for t in ladoris_data ladoris_art; do
    if grep -q "^$t:" <<<"$known"; then
        targets+=("$t")
    fi
done
cmake --build "$build" --target "${targets[@]}"
mkdir -p "$root/docs"
cd "$build/share"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    "$build/tests/app/ladoris_screenshot" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
