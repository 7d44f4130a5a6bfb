#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian packages from a build folder, as `cpack -G DEB` there would, into a temporary
# folder, and checks the world board's: its name and version, dependencies read from the binary
# plus the SQLite driver and none of the game's, exactly its files at their places, the program
# stripped, a manual page of this version naming every option the program knows, the licence
# and a changelog of this version, and a systemd unit that runs the board sandboxed as a user of
# its own on /var/lib/zamroku-board (judged by systemd-analyze when it is there).
# Usage: board-deb.sh <build folder> <version> <program as built>
set -euo pipefail
(($# == 3)) || { echo "usage: $0 <build folder> <version> <program as built>" >&2; exit 2; }
build=$1 version=$2 built=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/zam-board-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
problems=()
fail() { problems+=("$*"); }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    echo "FAILED: cpack:" >&2
    cat "$work/cpack.log" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$work/out/zamroku-board_${version}_${arch}.deb
game=$work/out/zamroku_${version}_${arch}.deb
for file in "$deb" "$game"; do
    if [[ ! -f $file ]]; then
        echo "FAILED: no $(basename "$file"); cpack made: $(cd "$work/out" && ls ./*.deb 2>/dev/null)" >&2
        exit 1
    fi
done
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zamroku-board ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Description) == "world leaderboard server for the game zamroku"* ]] || fail "the summary is '$(field Description | head -1)'"
depends=$(field Depends)
echo "Depends: $depends"
# Read from the binary: the libraries it links; added by hand: its default database's driver.
for package in libqt6core6 libqt6sql6 libc6 libqt6sql6-sqlite; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
# Nothing of the game's window, font or desktop plugins on a server.
for package in libqt6widgets6 libqt6charts6 fonts-ipafont-gothic qt6-wayland zamroku; do
    ! grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends names $package, which a board has no use for"
done

dpkg-deb -x "$deb" "$work/root"
expected=(
    usr/bin/zamroku-board
    lib/systemd/system/zamroku-board.service
    usr/share/man/man1/zamroku-board.1.gz
    usr/share/doc/zamroku-board/copyright
    usr/share/doc/zamroku-board/changelog.gz
    usr/share/lintian/overrides/zamroku-board
)
for file in "${expected[@]}"; do
    [[ -f $work/root/$file ]] || fail "the package holds no /$file"
done
unexpected=$(cd "$work/root" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[[ -z $unexpected ]] || fail "the package holds files nobody asked for: $unexpected"
# And the game's package nothing of the board's.
board_in_game=$(dpkg-deb -c "$game" | grep -E 'zamroku-board' || true)
[[ -z $board_in_game ]] || fail "the game's package holds the board's files: $board_in_game"

program=$work/root/usr/bin/zamroku-board
if [[ -f $program ]]; then
    [[ -x $program ]] || fail "/usr/bin/zamroku-board is not executable"
    if readelf -S "$program" | grep -Eq '\.(symtab|debug_info|comment)'; then
        fail "/usr/bin/zamroku-board is not stripped"
    fi
    objcopy --strip-all --remove-section=.comment "$built" "$work/built.stripped"
    objcopy --strip-all --remove-section=.comment "$program" "$work/packed.stripped"
    cmp -s "$work/built.stripped" "$work/packed.stripped" || fail "/usr/bin/zamroku-board is not the program built in $build"
fi

manual=$work/root/usr/share/man/man1/zamroku-board.1.gz
if [[ -f $manual ]]; then
    # The page's source with roff's escaped hyphens read as hyphens.
    page=$(zcat "$manual" | sed 's/\\-/-/g')
    grep -q "zamroku-board $version" <<<"$page" || fail "the manual page does not name version $version"
    # Every option the program's help lists has its entry.
    options=$("$built" --help | grep -oE '^ +--[a-z-]+' | tr -d ' ' | sort -u)
    [[ -n $options ]] || fail "zamroku-board --help lists no option"
    for option in $options; do
        grep -Eq "^\.(B|BI|BR|RB) +\\[?$option( |$)" <<<"$page" || fail "the manual page has no entry for $option"
    done
fi
doc=$work/root/usr/share/doc/zamroku-board
if [[ -f $doc/copyright ]] && ! grep -q '^License: GPL-3+$' "$doc/copyright"; then
    fail "the copyright file does not give the licence GPL-3+"
fi
if [[ -f $doc/changelog.gz ]]; then
    latest=$(zcat "$doc/changelog.gz" | head -1)
    [[ $latest == "zamroku-board ($version) "* ]] || fail "the changelog's latest entry is '$latest', not version $version"
fi

unit=$work/root/lib/systemd/system/zamroku-board.service
if [[ -f $unit ]]; then
    # The lines that make the board a sandboxed service of its own, each as it must read.
    required=(
        'ExecStart=/usr/bin/zamroku-board --listen 127.0.0.1:8750 --data /var/lib/zamroku-board'
        'DynamicUser=yes'
        'StateDirectory=zamroku-board'
        'ProtectSystem=strict'
        'ProtectHome=yes'
        'NoNewPrivileges=yes'
        'PrivateTmp=yes'
        'PrivateDevices=yes'
        'RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX'
        'CapabilityBoundingSet='
        'SystemCallFilter=@system-service'
        'WantedBy=multi-user.target'
    )
    for line in "${required[@]}"; do
        grep -qxF "$line" "$unit" || fail "the unit lacks the line '$line'"
    done
    if command -v systemd-analyze >/dev/null; then
        # systemd's own reading of the unit: any key it does not know is a line on stderr, and an
        # exposure above 2.0 of 10 (20 on the option's scale of 100) means a protection has gone.
        status=0
        systemd-analyze security --offline=true --root="$work/root" --threshold=20 zamroku-board.service \
            >"$work/security" 2>"$work/security.err" || status=$?
        grep 'Overall exposure' "$work/security" && echo || true
        ((status == 0)) || fail "systemd-analyze judges the unit too exposed: $(grep -E '^✗' "$work/security" | cut -c1-100)"
        [[ ! -s $work/security.err ]] || fail "systemd-analyze reads the unit so: $(cat "$work/security.err")"
    else
        echo "systemd-analyze is missing (package systemd): the unit is checked line by line only"
    fi
fi

# Whatever the builder's umask, everyone can read and enter everything.
bad_modes=$(cd "$work/root" && find . \( -type d ! -perm 755 \) -o \( -type f ! -perm 644 ! -perm 755 \))
[[ -z $bad_modes ]] || fail "unusual permissions: $bad_modes"

if ((${#problems[@]})); then
    printf 'FAILED: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo "PASSED"
