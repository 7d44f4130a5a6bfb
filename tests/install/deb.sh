#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a build folder, as `cpack -G DEB` there would, into a temporary
# folder, and checks what a player's apt would get: its name and version, dependencies read from
# the binary plus the font and the SQLite and Wayland plugins, every file the game needs at its
# place, the program in /usr/games and stripped, the 成績 chart's module where the program looks
# for it (<chart module> is its path from the program's folder) and stripped, the licence and a
# changelog of this version.
# Usage: deb.sh <build folder> <version> <datadir> <mandir> <stage count> <chart module>
set -euo pipefail
(($# == 6)) || { echo "usage: $0 <build folder> <version> <datadir> <mandir> <stage count> <chart module>" >&2; exit 2; }
build=$1 version=$2 datadir=$3 mandir=$4 stages=$5 chart=$6
# Where Debian keeps games, whatever a prefix install uses.
bindir=games
# The chart module from /usr, where the program in /usr/games looks for it.
chartfile=$(realpath -m --relative-to=/usr "/usr/$bindir/$chart")
[[ $chartfile != ../* ]] || { echo "FAILED: the chart module $chart from /usr/$bindir is outside /usr" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zam-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
problems=()
fail() { problems+=("$*"); }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    echo "FAILED: cpack:" >&2
    cat "$work/cpack.log" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$work/out/zamroku_${version}_${arch}.deb
if [[ ! -f $deb ]]; then
    echo "FAILED: no $(basename "$deb"); cpack made: $(cd "$work/out" && ls ./*.deb 2>/dev/null)" >&2
    exit 1
fi
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zamroku ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
echo "Depends: $depends"
# Read from the binaries: the Qt libraries they link (Qt Charts through the chart module);
# added by hand: the font, the plugins and Qt's own Japanese words.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6sql6 libqt6charts6 libc6 fonts-ipafont-gothic libqt6sql6-sqlite qt6-wayland qt6-translations-l10n; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
expected=(
    "$bindir/zamroku"
    "$chartfile"
    "$datadir/zamroku/besttimedata.dat"
    "$datadir/applications/zamroku.desktop"
    "$datadir/metainfo/com.example.zamroku.metainfo.xml"
    "$mandir/man6/zamroku.6.gz"
    "$datadir/doc/zamroku/copyright"
    "$datadir/doc/zamroku/changelog.gz"
)
for stage in $(seq "$stages"); do expected+=("$datadir/zamroku/zam-st$stage.bmp"); done
for size in 16 32 48 64 128 256; do expected+=("$datadir/icons/hicolor/${size}x${size}/apps/zamroku.png"); done
for file in "${expected[@]}"; do
    [[ -f $usr/$file ]] || fail "the package holds no /usr/$file"
done
# Nothing of the build folder: no tools, no tests, no player's records beside the binary.
unexpected=$(cd "$work/root" && find . -type f | sed 's|^\./usr/||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[[ -z $unexpected ]] || fail "the package holds files nobody asked for: $unexpected"

program=$usr/$bindir/zamroku
if [[ -f $program ]]; then
    [[ -x $program ]] || fail "/usr/$bindir/zamroku is not executable"
fi
for binary in "$bindir/zamroku" "$chartfile"; do
    if [[ -f $usr/$binary ]] && readelf -S "$usr/$binary" | grep -Eq '\.(symtab|debug_info|comment)'; then
        fail "/usr/$binary is not stripped"
    fi
done
module=$usr/$chartfile
if [[ -f $module ]]; then
    dynamic=$(readelf -d "$module") notes=$(readelf -n "$module")
    grep -q 'NEEDED.*\[libQt6Charts\.' <<<"$dynamic" || fail "/usr/$chartfile does not link Qt Charts: it is not the chart module"
    grep -q 'qt-project!' <<<"$notes" || fail "/usr/$chartfile carries no Qt plugin metadata"
fi
shipped=$usr/$datadir/zamroku/besttimedata.dat
if [[ -f $shipped ]] && ! cmp -s "$shipped" "$build/stages/first/zam-data/besttimedata.dat"; then
    fail "the shipped record file is not the empty first one"
fi
metainfo=$usr/$datadir/metainfo/com.example.zamroku.metainfo.xml
if [[ -f $metainfo ]] && ! grep -q "<release version=\"$version\"" "$metainfo"; then
    fail "the metainfo has no release $version"
fi
if [[ -f $usr/$mandir/man6/zamroku.6.gz ]] && ! zcat "$usr/$mandir/man6/zamroku.6.gz" | grep -q "zamroku $version"; then
    fail "the manual page does not name version $version"
fi
doc=$usr/$datadir/doc/zamroku
if [[ -f $doc/copyright ]] && ! grep -q '^License: GPL-3+$' "$doc/copyright"; then
    fail "the copyright file does not give the licence GPL-3+"
fi
if [[ -f $doc/changelog.gz ]]; then
    latest=$(zcat "$doc/changelog.gz" | head -1)
    [[ $latest == "zamroku ($version) "* ]] || fail "the changelog's latest entry is '$latest', not version $version"
fi
# Whatever the builder's umask, the player can read and enter everything.
bad_modes=$(cd "$work/root" && find . \( -type d ! -perm 755 \) -o \( -type f ! -perm 644 ! -perm 755 \))
[[ -z $bad_modes ]] || fail "unusual permissions: $bad_modes"

if ((${#problems[@]})); then
    printf 'FAILED: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo "PASSED"
