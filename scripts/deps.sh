#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when they are missing.
# Safe to run again: it does nothing when everything is there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format
    qt6-base-dev libgl-dev libfontconfig-dev
    libsdl2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # the pitch detectors' comparison in bench/sound loads aubio when it is there
    libaubio5
    fonts-dejavu-core fonts-liberation2
    # the screen-reader test: X server, session bus, accessibility bus, window
    # manager, key presses and the AT-SPI client
    xvfb dbus at-spi2-core openbox xdotool x11-utils procps python3-pyatspi
)
case "${1:-}" in
    --with-clang) packages+=(clang libclang-rt-dev) ;;
    # scripts/profile-startup.sh: instruction counts
    --with-valgrind) packages+=(valgrind) ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
