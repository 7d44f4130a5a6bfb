#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws docs/ghost-run.png, the README's picture of a race against a best lap's ghost. It is a
# screenshot from the end-to-end play (tests/e2e/play.sh) of the build folder's game: a record
# run on stage 1, then, started again, the race, the racer a third of the way along behind the
# ghost's ring. The play must pass for the picture to be kept.
#
#   docs/shots/ghost-run.sh [build folder]      (default: build, configured with BUILD_TESTING=ON)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=$top/docs/ghost-run.png

cmake --build "$build" --target zam-e2e-play
new=$(mktemp "${TMPDIR:-/tmp}/ghost-run.XXXXXX.png")
trap 'rm -f "$new"' EXIT
ZAM_E2E_GHOST_PICTURE=$new "$top/tests/e2e/play.sh" portable \
    "$build/zamroku" "$build/zam-data" "$build/tests/e2e/zam-e2e-play"
# No metadata: the same picture gives the same file.
convert "$new" -strip "PNG24:$out"
echo "$out: $(identify -format '%w x %h' "$out"), $(stat -c %s "$out") bytes"
