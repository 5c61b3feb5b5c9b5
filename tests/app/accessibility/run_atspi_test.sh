#!/usr/bin/env bash
# Runs atspi_test.py against the program on a stack of its own: a virtual X
# server, a private D-Bus session, the accessibility bus and its registry, and a
# window manager. Every process is started here and stopped here by its id.
# Exits 77 (skipped) with a message when the stack cannot be started.
#   run_atspi_test.sh <program> <data folder>
set -uo pipefail

program=$(realpath "$1")
data=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}

# What the stack needs (scripts/deps.sh installs it on Debian).
launcher=""
registryd=""
for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/at-spi2; do
    [ -z "$launcher" ] && [ -x "$dir/at-spi-bus-launcher" ] && launcher=$dir/at-spi-bus-launcher
    [ -z "$registryd" ] && [ -x "$dir/at-spi2-registryd" ] && registryd=$dir/at-spi2-registryd
done
[ -n "$launcher" ] && [ -n "$registryd" ] || skip "at-spi-bus-launcher or at-spi2-registryd not found (at-spi2-core)"
for tool in Xvfb dbus-daemon openbox xdotool; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool not found"
done
python=""
for candidate in /usr/bin/python3 python3; do
    if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || skip "no python3 with pyatspi (python3-pyatspi)"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
[ -d "$data" ] || { echo "no data folder at $data" >&2; exit 1; }

work=$(mktemp -d)
pids=()
stop_one() {
    local pid=$1
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
stop_all() {
    local i child
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        # What a bus started on demand for the program goes with that bus.
        for child in $(ps -o pid= --ppid "${pids[i]}" 2>/dev/null); do
            stop_one "$child"
        done
        stop_one "${pids[i]}"
    done
    pids=()
    rm -rf "$work"
}
trap stop_all EXIT

# Waits until the command succeeds, up to $1 seconds.
wait_for() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@"; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.05
    done
}
nonempty() { [ -s "$1" ]; }

# X server on a free display, which it reports itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 10 nonempty "$work/display" || skip "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# A session bus of our own.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
pids+=($!)
wait_for 10 nonempty "$work/bus" || skip "dbus-daemon did not start: $(tail -n 3 "$work/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
unset AT_SPI_BUS_ADDRESS

# The accessibility bus (the launcher runs it as its own child) and the registry.
"$launcher" --launch-immediately 2>"$work/launcher.log" &
launcher_pid=$!
pids+=("$launcher_pid")
a11y_address() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >"$work/a11y" 2>/dev/null && grep -q . "$work/a11y"
}
wait_for 10 a11y_address || skip "at-spi-bus-launcher did not start: $(tail -n 3 "$work/launcher.log")"
for child in $(ps -o pid= --ppid "$launcher_pid"); do
    pids+=("$child")  # the accessibility bus daemon
done
"$registryd" >"$work/registryd.log" 2>&1 &
pids+=($!)

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if command -v xprop >/dev/null 2>&1; then
    wait_for 10 wm_running || skip "openbox did not start: $(tail -n 3 "$work/openbox.log")"
fi

# The program, in a copy of the shipped data folder, with settings of its own.
# SDL's disk driver takes what it plays and feeds the tuner what the test
# writes into heard.raw.
cp -R "$data" "$work/data"
(cd "$work/data" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
    XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw" \
    SDL_DISKAUDIOFILEIN="$work/heard.raw" exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

"$python" "$here/atspi_test.py" --pid "$program_pid" --heard "$work/heard.raw"
status=$?

# The test ends the program with its Exit button; it must end by itself.
if [ $status -eq 0 ]; then
    if ! wait_for 10 eval '! kill -0 '"$program_pid"' 2>/dev/null'; then
        echo "FAIL: the program did not end after Exit" >&2
        status=1
    fi
fi
if [ $status -ne 0 ] && [ $status -ne 77 ]; then
    echo "--- program output ---" >&2
    tail -n 20 "$work/program.log" >&2
fi
exit $status
