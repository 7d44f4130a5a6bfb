#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws docs/course-editor.png, the README's picture of the course editor: the editor on Qt's
# offscreen platform with stage 2 opened and one of its points taken.
#
#   docs/shots/course-editor.sh [build folder]      (default: build, configured with BUILD_TESTING=ON)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=$top/docs/course-editor.png

cmake --build "$build" --target zam-editor-shot
new=$(mktemp "${TMPDIR:-/tmp}/course-editor.XXXXXX.png")
trap 'rm -f "$new"' EXIT
QT_QPA_PLATFORM=offscreen "$build/docs/shots/zam-editor-shot" "$new"
# No metadata: the same picture gives the same file.
convert "$new" -strip "PNG24:$out"
echo "$out: $(identify -format '%w x %h' "$out"), $(stat -c %s "$out") bytes"
