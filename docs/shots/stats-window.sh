#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws docs/stats-window.png, the README's picture of the 成績 window: stage 3 with a made-up
# history of some weeks' play, on Qt's offscreen platform.
#
#   docs/shots/stats-window.sh [build folder]      (default: build, configured with BUILD_TESTING=ON)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=$top/docs/stats-window.png

cmake --build "$build" --target zam-stats-shot zam-data
new=$(mktemp "${TMPDIR:-/tmp}/stats-window.XXXXXX.png")
trap 'rm -f "$new"' EXIT
QT_QPA_PLATFORM=offscreen "$build/docs/shots/zam-stats-shot" "$build/zam-data/zam-st3.bmp" "$new"
# No metadata: the same picture gives the same file.
convert "$new" -strip "PNG24:$out"
echo "$out: $(identify -format '%w x %h' "$out"), $(stat -c %s "$out") bytes"
