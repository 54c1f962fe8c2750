#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# wine.sh PREFIX PROGRAM [ARG...]: runs a Windows program of the cross build
# under Wine, in the build's own Wine prefix PREFIX (made on first use), so
# nothing of the user's own Wine set-up is read or changed. The emulator of
# cmake/mingw-w64-x86_64.cmake: CTest runs the tests with it, the build its
# helper programs. Exits with the program's exit code.
#
# wine.sh PREFIX --start-session | --end-session: starts the prefix's Wine
# server and Wine's own background processes (services, the desktop) for a
# whole test run, or stops them. The first Windows program of a session
# starts those processes, and they inherit its standard output: CTest then
# waits for them as for the test itself, until its time-out, whenever other
# tests keep the session alive. Started here once, kept running by a
# persistent server and with their output going nowhere, no test starts
# them.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix
# Wine's own diagnostics off, and no offer to install Mono or Gecko.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Qt's offscreen platform reads fonts from a folder on Windows (not from the
# system): the same DejaVu faces as the Linux tests see through fontconfig.
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}
# Wine keeps the Unix side's QT_* variables from Windows programs (they are
# meant for Unix Qt) and passes WINEQT_* ones on as QT_*: so the test's
# QT_QPA_PLATFORM and the font folder above reach the program.
while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)

# The first run makes the prefix (some 20 seconds); tests started at once
# wait for it instead of making it twice.
if [[ ! -e $prefix/system.reg ]]; then
    mkdir -p "$(dirname "$prefix")"
    # shellcheck disable=SC2016 # expanded by the inner shell, under the lock
    flock "$prefix.lock" bash -c '[[ -e $WINEPREFIX/system.reg ]] || { wine wineboot --init && wineserver --wait; }' \
        >/dev/null 2>&1
fi
case ${1:-} in
    --start-session)
        # A server still running in the prefix (one lingering after an
        # earlier run, or left by a run that was stopped) is this build's
        # own: it is replaced, since a running server cannot be made
        # persistent.
        wineserver --kill </dev/null >/dev/null 2>&1 || true
        wineserver --wait </dev/null >/dev/null 2>&1 || true
        wineserver --persistent </dev/null >/dev/null 2>&1
        wine cmd /c exit 0 </dev/null >/dev/null 2>&1
        exit 0
        ;;
    --end-session)
        wineserver --kill </dev/null >/dev/null 2>&1 || true
        wineserver --wait </dev/null >/dev/null 2>&1 || true
        exit 0
        ;;
esac
exec wine "$@"
