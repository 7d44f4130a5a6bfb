#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game starts without Qt Charts: only the 成績 chart's module links it, and the game loads
# that module the first time the window shows its chart. Nor does it load Qt Network (and the
# Kerberos libraries behind it): a second start reaches it over the session bus, which Qt's
# desktop integration has open anyway. Read from the ELF NEEDED entries.
#   needed.sh <zamroku> <chart module>
set -euo pipefail
(($# == 2)) || { echo "usage: $0 <zamroku> <chart module>" >&2; exit 2; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
game=$(needed "$1")
module=$(needed "$2")
echo "$1 needs:" $game
echo "$2 needs:" $module
problems=()
# No NEEDED lines at all would mean readelf read nothing, not that the game is clean.
grep -q '^libQt6Widgets\.' <<<"$game" || problems+=("no libQt6Widgets among the game's libraries: is $1 the game?")
if grep -q '^libQt6Charts\.' <<<"$game"; then
    problems+=("the game itself needs libQt6Charts")
fi
if grep -q '^libQt6Network\.' <<<"$game"; then
    problems+=("the game itself needs libQt6Network")
fi
grep -q '^libQt6Charts\.' <<<"$module" || problems+=("the chart module does not need libQt6Charts: is $2 the module?")
if ((${#problems[@]})); then
    printf 'FAILED: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo "PASSED"
