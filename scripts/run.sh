#!/usr/bin/env bash
# Builds the program (release) and starts it in the folder of the shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
cd build/release/share
exec ../ladoris
