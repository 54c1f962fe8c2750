#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# docs/render.sh [BUILD-DIR]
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
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build/default}" && pwd)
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
    "$SHOT" "$OUT/$2.png" "$FX" "$FY" "$FW" "$FH"
    echo "docs/$2.png (${FW}x${FH})"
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
    local a=$XS_TMP/settle-a.png b=$XS_TMP/settle-b.png deadline=$((SECONDS + 20))
    "$SHOT" "$a" "$FX" "$FY" "$FW" "$FH"
    while :; do
        sleep 0.2
        "$SHOT" "$b" "$FX" "$FY" "$FW" "$FH"
        cmp -s "$a" "$b" && return 0
        ((SECONDS < deadline)) || xs_fail "window $1 keeps changing"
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
