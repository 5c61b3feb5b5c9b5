#!/usr/bin/env bash
# Installs the Debian packages a job needs, when they are missing. Safe to run
# again: it does nothing when everything is there.
#   deps.sh                  building and running the program
#   deps.sh --test           ... and the tests, the format check and the screen-reader test
#   deps.sh --bench          ... and the benchmarks, with aubio and the recorded guitars
#   deps.sh --with-clang     ... and clang for the fuzz targets
#   deps.sh --with-valgrind  ... and valgrind for scripts/profile-startup.sh
# Options add to one another.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libfontconfig-dev
    libsdl2-dev
    fonts-dejavu-core fonts-liberation2
    # Qt's own texts (menus of text fields, file and print dialogs) in Russian
    qt6-translations-l10n
)
test_packages=(
    clang-format libgtest-dev libgmock-dev
    # the screen-reader test: X server, session bus, accessibility bus, window
    # manager, key presses and the AT-SPI client
    xvfb dbus at-spi2-core openbox xdotool x11-utils procps python3-pyatspi
    # the chord diagrams' tests: an SVG renderer and the PDF reader
    librsvg2-bin poppler-utils
)
bench_packages=(
    libbenchmark-dev
    # the pitch detectors' comparison loads aubio; recorded guitars are
    # rendered from the General MIDI sound bank with fluidsynth
    libaubio5 fluidsynth fluid-soundfont-gm
)
for option in "$@"; do
    case "$option" in
        --test) packages+=("${test_packages[@]}") ;;
        --bench) packages+=("${test_packages[@]}" "${bench_packages[@]}") ;;
        --with-clang) packages+=(clang libclang-rt-dev) ;;
        --with-valgrind) packages+=(valgrind) ;;
        *)
            echo "deps.sh: unknown option $option" >&2
            exit 2
            ;;
    esac
done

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
