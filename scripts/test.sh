#!/usr/bin/env bash
# Builds and runs every test headless: the developer build, then the sanitizer
# build, then each fuzz target for a minute (scripts/fuzz.sh).
# LADORIS_QUICK=1 runs the developer build's tests only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy

presets=(dev)
[ "${LADORIS_QUICK:-0}" = "1" ] || presets+=(asan)

for preset in "${presets[@]}"; do
    echo "== build: $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    echo "== tests: $preset"
    ctest --preset "$preset" -j2
done

if [ "${LADORIS_QUICK:-0}" != "1" ]; then
    echo "== fuzzing"
    bash scripts/fuzz.sh
fi
