#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# atspi.sh PROGRAM [checks|orca]
#
# Tintbox read from outside as a screen reader reads it: on an X session of
# its own (Xvfb with openbox), with a D-Bus session bus and the
# accessibility bus of its own (at-spi-bus-launcher from at-spi2-core; run
# through tests/common/xsession_run.sh --atspi, which starts them), the
# program started with its accessibility on, and then
#  checks  the AT-SPI client atspi_checks.py (python3-pyatspi): every
#          point a screen-reader user relies on, through the real bridge;
#  orca    Orca itself along the main path (orca_path.py, which starts and
#          stops Orca), its speech written to its debug log only; what it
#          spoke is printed (bench/orca runs it, beside the benchmark).
# Either way the program is then closed by its main window's close command
# and must end with exit code 0 (under the sanitizers: no leak either).
# Every process started here is stopped by its process id (xsession.sh).
set -euo pipefail

PROGRAM=$1
MODE=${2:-checks}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's Python, which python3-pyatspi is for, whatever else is on PATH;
# it writes no compiled files into the source folder (-B).
PYTHON=/usr/bin/python3
# shellcheck source-path=SCRIPTDIR source=../common/xsession.sh
source "$HERE/../common/xsession.sh"
trap xs_stop EXIT

xs_need_session
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || xs_fail "no accessibility bus: run through xsession_run.sh --atspi"
# Under the sanitizers the program's stacks are unwound with their debug
# information, so that the one leak of the toolkit's bridge is known by its
# stack (tests/lsan.supp).
if [[ -n ${ASAN_OPTIONS:-} ]]; then
    export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
fi

APP=""
xs_spawn APP "$PROGRAM"
MAIN=$(xs_wait_window "Tintbox 1.1")
xs_wait_active "$MAIN"

case $MODE in
    checks) "$PYTHON" -B "$HERE/atspi_checks.py" ;;
    orca) "$PYTHON" -B "$HERE/orca_path.py" ;;
    *) xs_fail "unknown mode $MODE" ;;
esac

# The end: the main window closed as a user closes it.
xdotool windowactivate --sync "$MAIN"
xs_wait_active "$MAIN"
xdotool key --clearmodifiers alt+F4
wait_until 60 xs_ended "$APP" || xs_fail "Tintbox did not end when its main window was closed"
status=0
wait "$APP" || status=$?
((status == 0)) || xs_fail "Tintbox ended with exit code $status"
echo "Tintbox ended with exit code 0"
