#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the game under a private Xvfb without XDG_RUNTIME_DIR, as su or ssh -X leave a shell:
# it must say nothing on stderr, while a second start on the same folder is refused with the
# game's own message box and a line on stderr, and SIGTERM ends each with status 0.
# Usage: noruntimefolder.sh <zamroku> <zam-data folder>
set -euo pipefail
(($# == 2)) || { echo "usage: $0 <zamroku> <zam-data folder>" >&2; exit 2; }
game=$1 data=$2
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing; scripts/install-deps installs it (xvfb xauth xdotool)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zam-noruntime.XXXXXX")
xvfb_pid= first= second=
finish() {
    local status=$?
    for pid in $second $first $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if ((status == 0)); then rm -rf "$work"; else echo "Kept for a look: $work" >&2; fi
    exit "$status"
}
trap finish EXIT
mkdir -p "$work/home" "$work/game/zam-data"
cp "$game" "$work/game/zamroku"
cp "$data"/zam-st*.bmp "$work/game/zam-data/"

source "$(dirname "$0")/xvfb.sh"
start_own_xvfb "$work" || exit 1

# One of the game's windows shown by this process, if any.
window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1; }
# Waits until the process shows a window; fails if it ends first.
await_window() {
    local pid=$1 what=$2
    for _ in $(seq 600); do
        [[ -n $(window_of "$pid") ]] && return 0
        kill -0 "$pid" 2>/dev/null || { echo "FAILED: $what ended before showing a window" >&2; return 1; }
        sleep 0.1
    done
    echo "FAILED: $what showed no window" >&2
    return 1
}
start() {
    env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
        "$work/game/zamroku" 2>"$work/$1.err" &
}
# Ends it by SIGTERM; its status must be 0.
stop() {
    local pid=$1 what=$2 status=0
    kill -TERM "$pid"
    wait "$pid" || status=$?
    ((status == 0)) || { echo "FAILED: SIGTERM ended $what with status $status" >&2; return 1; }
}

cd "$work"
start first
first=$!
await_window "$first" "the first game"

start second
second=$!
await_window "$second" "the second start"
refusal="zamroku: already running on $work/game/zam-data"
[[ $(cat "$work/second.err") == "$refusal" ]] || { echo "FAILED: the second start said:" >&2; cat "$work/second.err" >&2; exit 1; }
# The game's message box, titled as all of them are, not a game window.
[[ $(xdotool getwindowname "$(window_of "$second")") == ザムロク ]] || { echo "FAILED: the second start showed no message box of the game" >&2; exit 1; }
kill -0 "$first" || { echo "FAILED: the first game ended" >&2; exit 1; }
stop "$second" "the refused second start"
second=
stop "$first" "the first game"
first=
for who in first second; do
    expected=
    [[ $who == second ]] && expected=$refusal
    if [[ $(cat "$work/$who.err") != "$expected" ]]; then
        echo "FAILED: the $who start wrote on stderr:" >&2
        cat "$work/$who.err" >&2
        exit 1
    fi
done
echo "PASSED: silent without XDG_RUNTIME_DIR; the second start refused with its message"
