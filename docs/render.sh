#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# docs/render.sh [BUILD-DIR [WINDOWS-BUILD-DIR]]
#
# Renders the pictures in docs/ from the current code: Tintbox runs on an X
# server of its own (Xvfb with openbox on a free display, at 120 dpi, the
# density the windows are designed for), is driven with xdotool, and each
# window is saved with its frame as PNG by the project's own screenshot tool.
# BUILD-DIR (default build/default) must hold the built program, the tool
# and the forms' layout program (targets tintbox, tintbox_screenshot and
# tintbox_form_layout), which gives the places clicked. Needs the Debian
# packages of the end-to-end tests: xvfb, openbox, xdotool, x11-utils,
# x11-apps.
#
# Then the Windows pictures (docs/windows-*.png), when WINDOWS-BUILD-DIR
# (default build/windows-tests, the Windows build with its tests) holds
# tintbox.exe and the Win32 reader of the Wine run (tintbox_wininfo.exe):
# the program under Wine at 96 dpi (Windows' 100 %) with Wine's own fonts,
# in a virtual desktop of Wine's, which draws the windows' frames and
# captions itself, as Windows does; each window is taken where the Win32
# API says it is. Needs Wine and fonts-wine besides.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build/default}" && pwd)
WINDOWS_BUILD=${2:-$ROOT/build/windows-tests}
PROGRAM=$BUILD/app/tintbox
SHOT=$BUILD/tests/e2e/tintbox_screenshot
FORM_LAYOUT=$BUILD/app/tintbox_form_layout
OUT=$ROOT/docs
[[ -x $PROGRAM && -x $SHOT && -x $FORM_LAYOUT ]] || {
    echo "Build first: cmake --build $BUILD --target tintbox tintbox_screenshot tintbox_form_layout" >&2
    exit 1
}

# shellcheck source-path=SCRIPTDIR source=../tests/common/xsession.sh
source "$ROOT/tests/common/xsession.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/common/layout.sh
source "$ROOT/tests/common/layout.sh"
trap xs_stop EXIT

export QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=120 LC_ALL=C.UTF-8
xs_start
LAYOUT=$XS_TMP/form-layout.txt
"$FORM_LAYOUT" --output "$LAYOUT" || xs_fail "no layout table"
# A plain grey desktop behind the windows.
xsetroot -solid '#5a6e7f' 2>/dev/null || true

APP=""
xs_spawn APP "$PROGRAM"

# picture WINDOW NAME: saves the window with its frame as docs/NAME.png.
picture() {
    xs_frame "$1"
    picture_area "$2" "$FX" "$FY" "$FW" "$FH"
}
# picture_area NAME X Y W H: saves that part of the screen as docs/NAME.png.
picture_area() {
    "$SHOT" "$OUT/$1.png" "$2" "$3" "$4" "$5"
    echo "docs/$1.png (${4}x$5)"
}

# click_control WINDOW CONTROL: a left click in the middle of a control of
# the dialog (the window is its client area).
click_control() {
    local centre
    centre=$(layout_centre GetColorForm "$2") || xs_fail "no control $2"
    # shellcheck disable=SC2086 # "X Y"
    xdotool mousemove --sync --window "$1" $centre click 1
}

# Waits until the window has painted what it was just told: two pictures
# of it in a row are the same (polling, with a deadline).
settle() {
    xdotool mousemove --sync 5 5
    xs_frame "$1"
    settle_area "$FX" "$FY" "$FW" "$FH"
}
# settle_area X Y W H: the same for that part of the screen.
settle_area() {
    local a=$XS_TMP/settle-a.png b=$XS_TMP/settle-b.png deadline=$((SECONDS + 20))
    "$SHOT" "$a" "$@"
    while :; do
        sleep 0.2
        "$SHOT" "$b" "$@"
        cmp -s "$a" "$b" && return 0
        ((SECONDS < deadline)) || xs_fail "the screen at $* keeps changing"
        mv "$b" "$a"
    done
}

MAIN=$(xs_wait_window "Tintbox 1.1")
xs_wait_active "$MAIN"
settle "$MAIN"
picture "$MAIN" main-window

# The dialog with a swatch picked (the silver one), pointer out of the way.
xdotool key alt+e g
DIALOG=$(xs_wait_window "Light Color Selection")
xs_wait_active "$DIALOG"
click_control "$DIALOG" Panel7
settle "$DIALOG"
picture "$DIALOG" dialog-swatch

# The dialog with the tracks moved by keyboard: red 2, green 8, blue 16.
xdotool key Tab Tab Tab Home Down Down Tab Home Next Next Next Next Tab End Up Up Up Up
settle "$DIALOG"
picture "$DIALOG" dialog-tracks

# The colour chooser, started on the preview's colour.
xdotool key shift+Tab shift+Tab shift+Tab space
CHOOSER=$(xs_wait_window "Select Color")
xs_wait_active "$CHOOSER"
settle "$CHOOSER"
picture "$CHOOSER" color-chooser
xdotool key Escape
xs_wait_gone "$CHOOSER"
xs_wait_active "$DIALOG"

# OK, and the result box with the string selected for copying.
click_control "$DIALOG" BitBtn2
RESULT=$(xs_wait_window "Quake color string")
xs_wait_active "$RESULT"
settle "$RESULT"
picture "$RESULT" result-box
xdotool key Return
xs_wait_gone "$RESULT"

xs_wait_active "$MAIN"
xdotool key alt+F4
wait_until 20 bash -c "! kill -0 $APP 2>/dev/null || grep -q '^State:.*Z' /proc/$APP/status"

# ------------------------------------------------------ the Windows pictures
WINDOWS_PROGRAM=$WINDOWS_BUILD/app/tintbox.exe
WININFO=$WINDOWS_BUILD/tests/e2e/tintbox_wininfo.exe
if [[ ! -e $WINDOWS_PROGRAM || ! -e $WININFO ]]; then
    echo "No Windows build with its tests in $WINDOWS_BUILD: the Windows pictures are left as they are" >&2
    exit 0
fi
unset QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
export WINEPREFIX=$XS_TMP/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
env -u DISPLAY wine wineboot --init >/dev/null 2>&1 || xs_fail "wineboot failed"
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# reg_add KEY ARGS...: a value under HKEY_CURRENT_USER of the prefix.
reg_add() {
    env -u DISPLAY wine reg add "HKCU\\$1" "${@:2}" /f >/dev/null 2>&1 || xs_fail "could not set $1"
}
reg_add 'Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96
reg_add 'Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default
reg_add 'Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 800x600
wineserver --wait
trap 'wineserver -k 2>/dev/null || true; xs_stop' EXIT

wininfo() { wine "$WININFO" "$@" | tr -d '\r'; }
shown() { wininfo window "$1" >/dev/null 2>&1; }
WINDOWS_APP=""
xs_spawn WINDOWS_APP wine "$WINDOWS_PROGRAM"
DESKTOP=$(xs_wait_window ".* - Wine desktop")
xs_geometry "$DESKTOP"
DX=$X DY=$Y
xdotool windowactivate --sync "$DESKTOP"
wait_until 60 shown "Tintbox 1.1" || xs_fail "no Windows main window"

# windows_picture TITLE NAME: the Windows window TITLE with its frame, once
# it has painted, as docs/NAME.png.
windows_picture() {
    local x y w h
    read -r x y w h <<<"$(wininfo window "$1" | sed -n 's/^frame //p')"
    xdotool mousemove --sync --window "$DESKTOP" 1 1
    settle_area $((DX + x)) $((DY + y)) "$w" "$h"
    picture_area "$2" $((DX + x)) $((DY + y)) "$w" "$h"
}
windows_picture "Tintbox 1.1" windows-main-window

# The dialog with the silver swatch picked, as on Linux, at 96 dpi's places.
xdotool key alt+e g
wait_until 20 shown "Light Color Selection" || xs_fail "no Windows dialog"
read -r cx cy _ <<<"$(wininfo window "Light Color Selection" | sed -n 's/^client //p')"
WINDOWS_LAYOUT=$XS_TMP/form-layout-96.txt
QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=96 "$FORM_LAYOUT" --output "$WINDOWS_LAYOUT" || xs_fail "no layout table at 96 dpi"
read -r px py <<<"$(LAYOUT=$WINDOWS_LAYOUT layout_centre GetColorForm Panel7)"
xdotool mousemove --sync --window "$DESKTOP" $((cx + px)) $((cy + py)) click 1
windows_picture "Light Color Selection" windows-dialog
xdotool key Escape
wait_until 20 bash -c "! wine '$WININFO' window 'Light Color Selection' >/dev/null 2>&1" || xs_fail "the dialog stays"
xdotool key alt+F4
wait_until 20 bash -c "! kill -0 $WINDOWS_APP 2>/dev/null || grep -q '^State:.*Z' /proc/$WINDOWS_APP/status"
