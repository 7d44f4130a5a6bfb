#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the repository names its licence in its first lines, so a file copied out
# of the project still says under what terms. Run from a git checkout; elsewhere it is skipped.
#   spdx.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: nothing to check"
    exit 77
fi
line='SPDX-License-Identifier: GPL-3.0-or-later'
missing=0
while IFS= read -r file; do
    case $file in
        *.cpp | *.h | *.h.in | *.cpp.in | *CMakeLists.txt | *.cmake | *.sh | *.py | *.desktop | *.6.in | scripts/* | .ci/*) ;;
        *) continue ;;
    esac
    [[ -f $file && ! -L $file ]] || continue
    # scripts/ and .ci/ hold programs without a suffix; anything else there is not checked.
    if [[ $file == scripts/* || $file == .ci/* ]] && [[ $(basename "$file") == *.* ]]; then
        continue
    fi
    if ! head -n 2 "$file" | grep -qF "$line"; then
        echo "no licence line: $file"
        missing=$((missing + 1))
    fi
done < <(git ls-files)
if ((missing)); then
    echo "$missing files lack the line '$line' in their first two lines"
    exit 1
fi
echo "every source file names its licence"
