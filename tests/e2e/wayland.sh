#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the game on a headless weston of its own as a Wayland session would start it: only
# WAYLAND_DISPLAY set (no DISPLAY, no QT_QPA_PLATFORM). The game's title picture must appear, pixel
# for pixel, in the compositor's own screenshot; SIGTERM must then end the game with status 0,
# and stderr hold nothing at all (no Qt warning).
# Usage: wayland.sh <zamroku> <zam-data folder> <zam-e2e-findtitle>
# Exit status 77 (skipped) when weston is not installed.
set -euo pipefail
(($# == 3)) || { echo "usage: $0 <zamroku> <zam-data folder> <zam-e2e-findtitle>" >&2; exit 2; }
game=$1 data=$2 findtitle=$3
for tool in weston weston-screenshooter; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed; scripts/install-deps test installs it (weston)"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zam-wayland.XXXXXX")
weston_pid= game_pid=
finish() {
    local status=$?
    for pid in $game_pid $weston_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if ((status == 0)); then
        rm -rf "$work"
    else
        echo "Kept for a look: $work (weston.log, game.err, shots/)" >&2
    fi
    exit "$status"
}
trap finish EXIT
runtime=$work/runtime
mkdir -m 700 "$runtime"
mkdir -p "$work/shots" "$work/home" "$work/game/zam-data"
cp "$game" "$work/game/zamroku"
cp "$data"/zam-st*.bmp "$work/game/zam-data/"

# The screenshooter is weston's debugging protocol: --debug; with the software renderer, since
# the default one left it waiting for ever on a machine without a GPU.
socket=zam-wayland-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --no-config \
    --use-pixman --debug --width=1024 --height=768 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
waited=0
until [[ -S $runtime/$socket ]]; do
    kill -0 "$weston_pid" 2>/dev/null && ((waited++ < 300)) || { echo "FAILED: weston did not start:" >&2; cat "$work/weston.log" >&2; exit 1; }
    sleep 0.1
done
echo "weston at $runtime/$socket"

cd "$work/game"
env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u WAYLAND_SOCKET \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    ./zamroku 2>"$work/game.err" &
game_pid=$!

# Until the title shows in the compositor's picture of its screen, or the game ends.
found=
for attempt in $(seq 120); do
    kill -0 "$game_pid" 2>/dev/null || break
    rm -f "$work/shots"/*.png
    if (cd "$work/shots" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 20 weston-screenshooter) >/dev/null 2>&1; then
        shot=$(ls "$work/shots"/*.png 2>/dev/null | head -1)
        if [[ -n $shot ]] && found=$("$findtitle" "$shot"); then
            cp "$shot" "$work/found.png"
            break
        fi
    fi
    found=
    sleep 0.25
done
if [[ -z $found ]]; then
    echo "FAILED: the game's window never showed on the Wayland screen (attempts: $attempt)" >&2
    kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid" || echo "the game ended with status $?" >&2; game_pid=; }
    cat "$work/game.err" >&2
    exit 1
fi
echo "on the Wayland screen: $found"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
((status == 0)) || { echo "FAILED: SIGTERM ended the game with status $status" >&2; cat "$work/game.err" >&2; exit 1; }
if [[ -s $work/game.err ]]; then
    echo "FAILED: the game wrote on stderr:" >&2
    cat "$work/game.err" >&2
    exit 1
fi
echo "PASSED: drawn on Wayland, ended by SIGTERM with status 0, stderr empty"
