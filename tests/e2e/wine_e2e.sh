#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# wine_e2e.sh PROGRAM.exe DPI FONTS FORM-TEST.exe LAYOUT
#
# The Windows program as a person uses it, under Wine on an X server of its
# own (Xvfb with openbox, tests/common/xsession.sh), driven from outside
# with xdotool and read back with xclip, xprop and xwininfo, as e2e.sh does
# on Linux: the main window "Tintbox 1.1", the selection dialog at its
# client size for DPI (Windows' scaling: 120 is 125 %, the design's own),
# a swatch and OK, the colour chooser (whose settings Qt would keep in the
# registry), the result box copied with Ctrl+C onto the X clipboard
# (Wine bridges it), Esc, "Always on top" against another program's window
# and off again (the same native window throughout),
# and the end: closing the main window ends the process with exit code 0.
# The forms' face, on Qt's windows platform in the same session, is checked
# by FORM-TEST.exe (tst_form's DrawsTheChosenFace): with FONTS "wine" the
# prefix has Wine's own fonts, as a Wine installed from WineHQ finds them;
# with "host" only the system's, as Debian's Wine 8 finds them (it looks
# for its own in the wrong folder).
# The places clicked come from LAYOUT, the forms' layout table of the build
# (tests/common/layout.sh), at DPI.
# Then nothing may be left behind: no key added to the Wine prefix's
# registry (the user's hive is its user.reg), no file added to it.
#
# The Wine prefix is a fresh one of the test's own, in the working folder;
# it is made before the X server starts, so Wine's first-run set-up shows
# no window.
set -euo pipefail

PROGRAM=$1
DPI=$2
FONTS=$3
FORM_TEST=$4
LAYOUT=$5
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../common/xsession.sh disable=SC2034
source "$HERE/../common/xsession.sh"
# shellcheck source-path=SCRIPTDIR source=../common/layout.sh
source "$HERE/../common/layout.sh"

STEP=""
step() {
    STEP=$1
    echo "-- $STEP"
}
fail() { xs_fail "$STEP: $*"; }

export WINEPREFIX=$PWD/wine_e2e_${DPI}.prefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
SNAPSHOT=$PWD/wine_e2e_${DPI}.before

# The prefix's files (but for the registry hives, which Wine rewrites with
# new time stamps) and its registry keys, one per line.
prefix_state() {
    (cd "$WINEPREFIX" && find . -path ./dosdevices -prune -o -type f ! -name '*.reg' -print | sort)
    grep -h '^\[' "$WINEPREFIX"/*.reg | sed 's/\] [0-9]*$/]/' | sort
}

on_exit() {
    local rc=$?
    xs_stop
    wineserver -k 2>/dev/null || true
    exit "$rc"
}
trap on_exit EXIT

step "a fresh Wine prefix at $DPI dpi, with the $FONTS fonts"
rm -rf "$WINEPREFIX"
env -u DISPLAY wine wineboot --init >/dev/null 2>&1 || fail "wineboot failed"
case $FONTS in
    wine) cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" ;;
    host) ;;
    *) fail "FONTS is wine or host, not $FONTS" ;;
esac
env -u DISPLAY wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$DPI" /f \
    >/dev/null 2>&1 || fail "could not set the density"
wineserver --wait
prefix_state >"$SNAPSHOT"

xs_start
# xs_start gave the session a fresh HOME; the prefix stays where it is.
APP=""
xs_spawn APP wine "$PROGRAM"

key() { xdotool key --clearmodifiers "$@"; }

# click_control WINDOW CONTROL: a left click in the middle of a control of
# the dialog (the window is its client area) at DPI.
click_control() {
    local centre
    centre=$(layout_centre GetColorForm "$2" "$DPI") || fail "no control $2"
    # shellcheck disable=SC2086 # "X Y"
    xdotool mousemove --sync --window "$1" $centre click 1
}
# Opens the selection dialog with Alt+E G and waits until it is active.
open_dialog() {
    xs_wait_active "$MAIN"
    key alt+e g
    DIALOG=$(xs_wait_window "Light Color Selection")
    xs_wait_active "$DIALOG"
}

# ok_gives TEXT: clicks OK; the result box comes, Ctrl+C puts TEXT on the
# clipboard, and Enter closes the box and with it the dialog.
ok_gives() {
    click_control "$DIALOG" BitBtn2
    local result
    result=$(xs_wait_window "Quake color string")
    xs_wait_active "$result"
    key ctrl+c
    wait_until 20 xs_clipboard_is "$1" \
        || fail "clipboard has \"$(xclip -o -selection clipboard 2>/dev/null || true)\", not \"$1\""
    key Return
    xs_wait_gone "$result"
    xs_wait_gone "$DIALOG"
}

# ------------------------------------------------------------ the session

step "the main window opens"
MAIN=$(xs_wait_window "Tintbox 1.1")
xs_wait_active "$MAIN"
xs_has_above "$MAIN" && fail "on top at start"
# At its designed place in device pixels, unscaled at every density: to
# within the pixels by which Wine's idea of the frame (which grows with the
# density) differs from the frame openbox draws. A place scaled with the
# density would be a quarter further off at 125 % (432, 160).
xs_frame "$MAIN"
echo "   main window frame $FX $FY ${FW}x$FH"
((FX - 346 <= 12 && 346 - FX <= 12 && FY - 128 <= 12 && 128 - FY <= 12)) || fail "main window at $FX,$FY"

step "Get Color opens the dialog at its client size for $DPI dpi"
DIALOG=""
open_dialog
xs_geometry "$DIALOG"
[[ "$W $H" == "$(layout_client GetColorForm "$DPI")" ]] || fail "client area ${W}x$H, not $(layout_client GetColorForm "$DPI")"
echo "   client area ${W}x$H"

step "the silver swatch and OK; Ctrl+C copies the text; Enter closes the box"
click_control "$DIALOG" Panel7
ok_gives "0.750000 0.750000 0.750000"

step "the chooser: HTML field, confirmed with Enter; OK"
open_dialog
click_control "$DIALOG" BitBtn3
CHOOSER=$(xs_wait_window "Select Color")
xs_wait_active "$CHOOSER"
key alt+h ctrl+a
xdotool type --delay 20 "#6496c8"
key Return
xs_wait_gone "$CHOOSER"
xs_wait_active "$DIALOG"
ok_gives "0.350000 0.550000 0.750000"

step "Esc cancels: no result box"
open_dialog
key Escape
xs_wait_gone "$DIALOG"
xs_wait_active "$MAIN"
xs_window "Quake color string" >/dev/null && fail "a result box is shown"

step "Always on top (Alt+E A): above another program's window"
key alt+e a
wait_until 20 xs_has_above "$MAIN" || fail "no _NET_WM_STATE_ABOVE"
LOGO=""
xs_other_window LOGO
wait_until 20 xs_stacked_above "$MAIN" "$LOGO" || fail "the main window is not above xlogo"
# The same native window, not a new one made with the flag.
[[ $(xs_window "Tintbox 1.1") == "$MAIN" ]] || fail "the main window was re-created"

step "Always on top off again: ordinary stacking, the same window"
xdotool windowactivate --sync "$MAIN"
xs_wait_active "$MAIN"
key alt+e a
wait_until 20 xs_not_above "$MAIN" || fail "still above"
xdotool windowactivate --sync "$LOGO"
wait_until 20 xs_stacked_above "$LOGO" "$MAIN" || fail "xlogo is not above the main window"
[[ $(xs_window "Tintbox 1.1") == "$MAIN" ]] || fail "the main window was re-created"
xdotool windowactivate --sync "$MAIN"

step "the forms' face is drawn as chosen, on Qt's windows platform"
wine "$FORM_TEST" -platform windows -o -,tap DrawsTheChosenFace >"wine_e2e_${DPI}.fonts.txt" 2>&1 \
    || { cat "wine_e2e_${DPI}.fonts.txt" >&2; fail "tst_form failed"; }
xdotool windowactivate --sync "$MAIN"

step "Alt+F4 on the main window ends the program with exit code 0"
xs_wait_active "$MAIN"
key alt+F4
RC=0
timeout 20 tail --pid="$APP" -f /dev/null || fail "the program is still running"
wait "$APP" || RC=$?
((RC == 0)) || fail "exit code $RC"

step "nothing left in the registry or in the prefix"
wineserver --wait
# Wine drops some keys of its own that it makes again at each start (the
# network cards); an added key or file is the program's.
diff "$SNAPSHOT" <(prefix_state) | grep '^>' >"$SNAPSHOT.added" || true
[[ -s $SNAPSHOT.added ]] && { cat "$SNAPSHOT.added" >&2; fail "added to the prefix (above)"; }
grep -qi qtproject "$WINEPREFIX"/*.reg && fail "a QtProject key in the registry"
echo "PASS: every step"
