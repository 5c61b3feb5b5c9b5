#!/usr/bin/env bash
# Builds and runs every test headless: the developer build, then the sanitizer build.
# LADORIS_QUICK=1 skips the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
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
