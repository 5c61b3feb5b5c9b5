#!/usr/bin/env bash
# Builds the program (optimised, without tests or benchmarks: the package
# preset) and starts it. With no argument it starts in the source tree, which
# holds no data, so the program finds its own: the last tuning used, else the
# build's standard data (build/dist/share). With a shipped tuning's folder name
# it starts in that folder: `scripts/run.sh drop-d`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset package >/dev/null
cmake --build --preset package
program=$PWD/build/dist/ladoris
if [ $# -gt 0 ]; then
    cd build/dist/share
    [ -d "$1" ] && [ "${1#.}" = "$1" ] || {
        echo "no tuning folder \"$1\"; there are: $(ls -d -- */ | tr -d / | tr '\n' ' ')" >&2
        exit 1
    }
    cd "$1"
fi
exec "$program"
