#!/usr/bin/env bash
# Plays the built game once under a private Xvfb: a fresh folder holds a copy of the game and
# of the stage pictures, so the records start empty and the player's own file stays untouched.
# Usage: play.sh <zamroku> <zam-data folder> <zam-e2e-play>
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 <zamroku> <zam-data folder> <zam-e2e-play>" >&2
    exit 2
fi
game=$1 data=$2 driver=$3

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAILED: $tool is missing; scripts/install-deps installs it (xvfb xauth xdotool imagemagick)" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zam-e2e.XXXXXX")
xvfb_pid=
finish() {
    local status=$?
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if ((status == 0)); then
        rm -rf "$work"
    else
        echo "Kept for a look: $work (screenshots in $work/shots)" >&2
    fi
    exit "$status"
}
trap finish EXIT

mkdir -p "$work/game/zam-data" "$work/shots"
cp "$game" "$work/game/zamroku"
cp "$data"/zam-st*.bmp "$work/game/zam-data/"

# Xvfb picks a free display itself and tells us which through fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -s $work/display ]]; then
    echo "FAILED: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
display=:$(tr -d '[:space:]' <"$work/display")
echo "Xvfb on $display, playing in $work/game"

DISPLAY=$display QT_QPA_PLATFORM=xcb "$driver" "$work/game" "$work/shots"
