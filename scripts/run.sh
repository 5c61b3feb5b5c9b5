#!/usr/bin/env bash
# Builds the program (optimised, without tests or benchmarks: the package
# preset) and starts it in the folder of the shipped data,
# or of one of the shipped tunings: `scripts/run.sh drop-d`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset package >/dev/null
cmake --build --preset package
program=$PWD/build/dist/ladoris
cd build/dist/share
if [ $# -gt 0 ]; then
    [ -d "$1" ] && [ "${1#.}" = "$1" ] || {
        echo "no tuning folder \"$1\"; there are: $(ls -d -- */ | tr -d / | tr '\n' ' ')" >&2
        exit 1
    }
    cd "$1"
fi
exec "$program"
