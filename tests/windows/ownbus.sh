#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a session bus of its own, as the tests of a second start need one.
# Listing the program's tests needs no bus: the build lists them, and a bus started there would
# only add the daemon's own lines to the build's output.
#   ownbus.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
for argument in "$@"; do
    [[ $argument == --gtest_list_tests ]] && exec "$@"
done
exec dbus-run-session -- "$@"
