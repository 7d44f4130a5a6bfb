#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every window test program again and again, as a check that none of them flakes:
#   tests/windows/repeat-window-tests.sh [build folder] [rounds]
# Keep both cores busy meanwhile (a build, or the logic tests in a loop) to see it under load.
# Ends with status 1 and the failures' lines if any round failed.
set -uo pipefail
build=${1:-build}
rounds=${2:-500}
programs=(mainwindow_tests infowindows_test ranking_test singlegame_test windowdetails_test
          ghost_window_test stagepack_window_test courseeditor_window_test history_window_test
          stats_window_test numberlabel_test filestagepictures_test stagemap_test)
# These compare pictures and run a test per process, as CTest runs them.
per_test=(japanese_shots_test)
out=$(mktemp)
failures=0
for round in $(seq "$rounds"); do
    for program in "${programs[@]}"; do
        [[ -x $build/tests/windows/$program ]] || continue
        # A second start's wake-up goes over the session bus: that test gets a bus of its own.
        launcher=()
        [[ $program == singlegame_test ]] && launcher=(dbus-run-session --)
        if ! QT_QPA_PLATFORM=offscreen "${launcher[@]}" "$build/tests/windows/$program" >"$out" 2>&1; then
            failures=$((failures + 1))
            echo "round $round: $program failed"
            grep -E "FAILED|Failure" "$out" | head -5
        fi
    done
    for program in "${per_test[@]}"; do
        [[ -x $build/tests/windows/$program ]] || continue
        for test in $("$build/tests/windows/$program" --gtest_list_tests 2>/dev/null | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}'); do
            if ! QT_QPA_PLATFORM=offscreen "$build/tests/windows/$program" --gtest_filter="$test" >"$out" 2>&1; then
                failures=$((failures + 1))
                echo "round $round: $test failed"
                grep -E "FAILED|Failure|differ|instead" "$out" | head -5
            fi
        done
    done
    ((round % 50)) || echo "round $round of $rounds, $failures failed so far"
done
rm -f "$out"
echo "$rounds rounds, $failures failed"
((failures == 0))
