#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian packages from a build folder, as `cpack -G DEB` there would, and has lintian
# judge them as Debian's archive would, pedantic and informational tags included: any tag fails,
# save those listed below, whose fix would break the game. Each package named must be among them.
# Usage: lintian.sh <build folder> <package>...
set -euo pipefail
(($# >= 2)) || { echo "usage: $0 <build folder> <package>..." >&2; exit 2; }
build=$1
shift
packages=("$@")
command -v lintian >/dev/null || { echo "FAILED: lintian is missing; scripts/install-deps test installs it" >&2; exit 1; }

# The ten stage pictures are BMPs the game reads as they are (7 MB of the package); moving them to
# a package of their own for every architecture is more than this game's size asks for.
accepted=(arch-dep-package-has-big-usr-share)

work=$(mktemp -d "${TMPDIR:-/tmp}/zam-lintian.XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    echo "FAILED: cpack:" >&2
    cat "$work/cpack.log" >&2
    exit 1
fi
debs=("$work"/out/*.deb)
[[ -f ${debs[0]} ]] || { echo "FAILED: cpack made no package" >&2; exit 1; }
for package in "${packages[@]}"; do
    made=("$work"/out/"${package}"_*.deb)
    [[ -f ${made[0]} ]] || { echo "FAILED: cpack made no package $package, only: $(cd "$work/out" && echo ./*.deb)" >&2; exit 1; }
done

# stderr apart: lintian run as root says it would rather not be, which is no tag.
status=0
lintian -I -E --pedantic --tag-display-limit 0 \
    "${debs[@]}" >"$work/tags" 2>"$work/lintian.err" || status=$?
cat "$work/tags"
if ((status > 1)) || grep -v 'running with root privileges' "$work/lintian.err" | grep -q .; then
    echo "FAILED: lintian did not run through (status $status):" >&2
    cat "$work/lintian.err" >&2
    exit 1
fi
# A tag line: "X: package[ type]: tag [details]".
tags=$(grep -E '^[EWIPXO]: ' "$work/tags" || true)
unexpected=$(grep -vE "^[A-Z]: [^ ]+( [a-z]+)?: ($(IFS='|'; echo "${accepted[*]}"))( |$)" <<<"$tags" | sed '/^$/d' || true)
if [[ -n $unexpected ]]; then
    printf 'FAILED: lintian tags the package:\n%s\n' "$unexpected" >&2
    exit 1
fi
echo "PASSED: $(for deb in "${debs[@]}"; do basename "$deb"; done | paste -sd ' ')"
