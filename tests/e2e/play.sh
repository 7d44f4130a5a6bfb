#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the game once under a private Xvfb, as a player would, in either of its two layouts.
#
#   play.sh portable <zamroku> <zam-data folder> <zam-e2e-play>
#     A fresh folder holds a copy of the game and of the stage pictures, so the records start
#     empty and the player's own file stays untouched; the record must land in that zam-data.
#   play.sh pack <zamroku> <zam-data folder> <zam-e2e-play>
#     As portable, but the game is started with a folder of two stages of its own (stage 1
#     mirrored): it must show that stage 1, save the record in the pack's own records folder
#     under zam-data/packs, and write no built-in record. Started again without the folder,
#     it must play the same pack, since it was the last played.
#   play.sh installed <build folder> <bindir> <datadir> <zam-e2e-play>
#     The build is installed into a temporary DESTDIR (prefix /usr), its stage 1 picture
#     mirrored, then played as below.
#   play.sh installed-at <zamroku> <its share/zamroku folder> <zam-e2e-play>
#     A game installed already (by the package, say), started with a temporary home: it must
#     show the installed stage 1, save its record in XDG_DATA_HOME/zamroku, and leave the
#     program and its installed data as they were.
# The installed layouts check that every stage picture is in place: ZAM_STAGE_COUNT in the
# environment says how many the game comes with (CTest sets it from the build's figure); and that
# the 成績 chart's module is where the game looks for it: ZAM_CHART_MODULE, its path from the
# program's folder.
set -euo pipefail

usage() {
    echo "usage: $0 portable <zamroku> <zam-data folder> <zam-e2e-play>" >&2
    echo "       $0 pack <zamroku> <zam-data folder> <zam-e2e-play>" >&2
    echo "       $0 installed <build folder> <bindir> <datadir> <zam-e2e-play>" >&2
    echo "       $0 installed-at <zamroku> <share/zamroku folder> <zam-e2e-play>" >&2
    exit 2
}
layout=${1:-}
case $layout in
    portable | pack) (($# == 4)) || usage; game=$2 data=$3 driver=$4 ;;
    installed) (($# == 5)) || usage; build=$2 bindir=$3 datadir=$4 driver=$5 ;;
    installed-at) (($# == 4)) || usage; program=$2 installed=$3 driver=$4 ;;
    *) usage ;;
esac
if [[ $layout != portable && $layout != pack && ! ${ZAM_STAGE_COUNT:-} =~ ^[1-9][0-9]*$ ]]; then
    echo "FAILED: ZAM_STAGE_COUNT must be the number of stages the game installs, not '${ZAM_STAGE_COUNT:-}'" >&2
    exit 2
fi
if [[ $layout != portable && $layout != pack && -z ${ZAM_CHART_MODULE:-} ]]; then
    echo "FAILED: ZAM_CHART_MODULE must be the chart module's path from the program's folder" >&2
    exit 2
fi

for tool in Xvfb xdotool import convert; do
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
mkdir -p "$work/shots"

pack=()
if [[ $layout == portable || $layout == pack ]]; then
    mkdir -p "$work/game/zam-data"
    cp "$game" "$work/game/zamroku"
    cp "$data"/zam-st*.bmp "$work/game/zam-data/"
    program=$work/game/zamroku
    picture=$work/game/zam-data/zam-st1.bmp
    records=$work/game/zam-data/besttimedata.dat
    if [[ $layout == pack ]]; then
        # Two stages; stage 1 mirrored, so the game can show it only from the pack.
        mkdir -p "$work/my pack"
        convert "$data/zam-st1.bmp" -flop -type truecolor "BMP3:$work/my pack/zam-st1.bmp"
        cp "$data/zam-st2.bmp" "$work/my pack/"
        picture="$work/my pack/zam-st1.bmp"
        pack=("$work/my pack")
    fi
else
    if [[ $layout == installed ]]; then
        root=$work/root
        if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
            echo "FAILED: cmake --install into $root:" >&2
            cat "$work/install.log" >&2
            exit 1
        fi
        program=$root/usr/$bindir/zamroku
        installed=$root/usr/$datadir/zamroku
        # Stage 1 mirrored, so the game can show it only by reading this very file, not a copy
        # of the build folder's. Still a course: the same road, start, rests and goal.
        convert "$installed/zam-st1.bmp" -flop -type truecolor "BMP3:$installed/zam-st1.bmp"
    fi
    picture=$installed/zam-st1.bmp
    # A home of its own: nothing from the machine's folders can stand in for the installed
    # pictures, and the record can only land where the game puts a player's records.
    export HOME=$work/home
    export XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
    export XDG_DATA_DIRS=$work/system-data XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$HOME" "$XDG_DATA_DIRS"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    records=$XDG_DATA_HOME/zamroku/besttimedata.dat
    for stage in $(seq "$ZAM_STAGE_COUNT"); do
        [[ -f $installed/zam-st$stage.bmp ]] || { echo "FAILED: zam-st$stage.bmp is not installed in $installed" >&2; exit 1; }
    done
    [[ -f $installed/besttimedata.dat ]] || { echo "FAILED: no first record file installed in $installed" >&2; exit 1; }
    [[ ! -e $(dirname "$program")/zam-data ]] || { echo "FAILED: the installed game has a zam-data folder beside it" >&2; exit 1; }
    chartmodule=$(dirname "$program")/$ZAM_CHART_MODULE
    [[ -f $chartmodule ]] || { echo "FAILED: no 成績 chart module where the game looks for it, $chartmodule" >&2; exit 1; }
    sha256sum "$program" "$chartmodule" "$installed"/* >"$work/installed.sums"
fi

source "$(dirname "$0")/xvfb.sh"
start_own_xvfb "$work" || exit 1
display=$DISPLAY
echo "Xvfb on $display, playing $program"

# The player's settings stay out of the test, and the test's out of them.
export XDG_CONFIG_HOME=${XDG_CONFIG_HOME:-$work/config}

# Started from elsewhere: the game must find its data from its own place, not the current folder.
cd "$work"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$driver" "$program" "$picture" "$records" "$work/shots" "${pack[@]}"

if [[ $layout == pack ]]; then
    # Played on the pack only: nothing of the built-in stages' records was written.
    if [[ -e $records || -e $work/game/zam-data/ghosts ]]; then
        echo "FAILED: the pack's play wrote the built-in records in $work/game/zam-data" >&2
        exit 1
    fi
    echo "built-in records untouched; the pack's records under $work/game/zam-data/packs"
elif [[ $layout != portable ]]; then
    if ! sha256sum "$program" "$chartmodule" "$installed"/* | diff "$work/installed.sums" - >&2; then
        echo "FAILED: the game changed or added files in its installed folder" >&2
        exit 1
    fi
    echo "installed files unchanged; record saved in $records"
fi
