#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# xsession_run.sh [--screen WxHxD] [--no-wm] [--log FILE] [--atspi] [--] COMMAND [ARG...]
#
# Runs one test in a real X session of its own: Xvfb with openbox (xs_start
# of xsession.sh, whose options it passes on), and with --atspi the
# session's own D-Bus and accessibility buses (xs_start_atspi). COMMAND runs
# with DISPLAY and the session's environment exported, and when it ends
# everything started for it is stopped by its process id; the exit code is
# COMMAND's.
#
# The one way a test gets a real display, for the Qt suites and the shell
# end-to-end runs alike: CTest puts this before the test's command. A
# launcher rather than a C++ class, because the scripts need the session
# before they start and the Qt suites need only DISPLAY, so one small
# script serves both, and no test starts a server itself.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=xsession.sh
source "$HERE/xsession.sh"

start=()
atspi=0
while (($#)); do
    case $1 in
        --screen | --log) start+=("$1" "$2"); shift 2 ;;
        --no-wm) start+=("$1"); shift ;;
        --atspi) atspi=1; shift ;;
        --) shift; break ;;
        -*) xs_fail "xsession_run.sh: unknown option $1" ;;
        *) break ;;
    esac
done
(($#)) || xs_fail "usage: xsession_run.sh [--screen WxHxD] [--no-wm] [--log FILE] [--atspi] [--] COMMAND [ARG...]"

trap xs_stop EXIT
# A test stopped from outside (CTest's time-out) still stops the session.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
xs_start "${start[@]}"
if ((atspi)); then
    xs_start_atspi
fi
# In the background, so that a signal reaches the traps at once; recorded,
# so that the test itself is stopped with the session.
test_pid=""
xs_spawn test_pid "$@"
status=0
wait "$test_pid" || status=$?
xs_forget "$test_pid"
exit "$status"
