#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game looks for its libraries where the system keeps them and nowhere else: an empty or
# relative entry in its library search path would load a library of that name from whatever
# folder it is started from.
# Usage: searchpath.sh <zamroku>
set -euo pipefail
(($# == 1)) || { echo "usage: $0 <zamroku>" >&2; exit 2; }
paths=$(LC_ALL=C readelf -d "$1" | sed -n 's/.*Library \(rpath\|runpath\): \[\(.*\)\]/\2/p')
[[ -z $paths ]] && { echo "PASSED: no library search path of its own"; exit 0; }
IFS=: read -ra entries <<<"$paths:"
for entry in "${entries[@]}"; do
    if [[ $entry != /* && $entry != '$ORIGIN'* ]]; then
        echo "FAILED: $1 searches '${entry}' for libraries (search path: $paths)" >&2
        exit 1
    fi
done
echo "PASSED: $paths"
