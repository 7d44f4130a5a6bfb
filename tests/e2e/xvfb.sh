# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts: an X server of their own, on a display Xvfb picks itself
# and tells through fd 3. One that lost the race for its display to another X server ends, and
# is started again. Two started at the same moment can also both try one display, and the loser
# unlinks the winner's socket file as it gives up: the tests that use this take turns (CTest's
# RESOURCE_LOCK e2e).
#   start_own_xvfb WORK_FOLDER   sets xvfb_pid and exports DISPLAY; fails with Xvfb's log shown

xvfb_pid=

try_xvfb() {
    local work=$1
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ -s $work/display ]] || return 1
    export DISPLAY=:$(tr -d '[:space:]' <"$work/display")
    # Up when it answers.
    for _ in $(seq 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

start_own_xvfb() {
    local work=$1
    for attempt in 1 2 3; do
        try_xvfb "$work" && return 0
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
        if ((attempt == 3)); then
            echo "FAILED: Xvfb did not start:" >&2
            cat "$work/xvfb.log" >&2
            return 1
        fi
    done
}
