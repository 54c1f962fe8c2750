#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# e2e.sh PROGRAM LAYOUT [SCREENSHOT-TOOL [NAME]]
#
# Tintbox as a person uses it, on an X server of its own (Xvfb with openbox
# and an accessibility bus: run through tests/common/xsession_run.sh
# --atspi), driven from outside with xdotool and read back with xclip,
# xprop and xwininfo: what needs a whole desktop session. The picture button
# and the menu (mouse and access keys), the swatches, the tracks by
# keyboard, the colour chooser (its HTML field and RGB boxes) and the ways
# of closing the selection dialog on the way to the result box copied with
# Ctrl+C onto the clipboard, and the compose key typing into its field;
# the window manager's close box and Alt+F4 on the dialog and the result
# box; "Retain color setting"; "Always on top" against another program's
# window and its own dialog, many times over; and the end: closing the
# main window, by Alt+F4 and by its close box, ends the process with exit
# code 0. What a suite checks already is left to it:
# the main window's place at the start (tests/app/tst_x11.cpp), the dialog's
# ways of closing and the chooser cancelled (tests/ui/tst_getcolor.cpp).
#
# The density and the locale come from the environment (QT_FONT_DPI, LC_ALL):
# the windows' sizes must be those of LAYOUT, the forms' layout table at
# that density (tests/common/layout.sh), and every string read back must
# have decimal points whatever the locale. The places to click are asked of
# the running program, by the controls' accessible names, through the
# session's accessibility bus (atspi_reader.py).
# With SCREENSHOT-TOOL, a failure leaves a picture of the screen in the
# working folder (e2e-failure-NAME.png).
set -euo pipefail

PROGRAM=$1
LAYOUT=$2
SHOT=${3:-}
NAME=${4:-e2e}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's Python, which python3-pyatspi is for, whatever else is on PATH.
PYTHON=/usr/bin/python3
# shellcheck source-path=SCRIPTDIR source=../common/xsession.sh disable=SC2034
source "$HERE/../common/xsession.sh"
# shellcheck source-path=SCRIPTDIR source=../common/layout.sh
source "$HERE/../common/layout.sh"

on_exit() {
    local rc=$?
    if ((rc != 0)) && [[ -n $SHOT && -n ${DISPLAY:-} ]]; then
        "$SHOT" "$PWD/e2e-failure-$NAME.png" 0 0 1280 1024 2>/dev/null || true
        echo "screen at the failure: $PWD/e2e-failure-$NAME.png" >&2
    fi
    xs_stop
    exit "$rc"
}
trap on_exit EXIT

STEP=""
step() {
    STEP=$1
    echo "-- $STEP"
}
fail() { xs_fail "$STEP: $*"; }

xs_need_session

# The compose key on the Menu key, as a desktop's keyboard settings put it
# there; without one in the map, xdotool binds Multi_key to a spare key for
# a single press, and takes it back before the program may have read it.
setxkbmap -option compose:menu || xs_fail "setxkbmap could not put the compose key on Menu"
APP=""
xs_spawn APP "$PROGRAM"

# ---------------------------------------------------------------- helpers

# click_named WINDOW KIND NAME: a left click in the middle of the control
# of KIND ("button" or "menu-item") called NAME in the shown window titled
# WINDOW, where the program says it is.
click_named() {
    "$PYTHON" -B "$HERE/../a11y/atspi_reader.py" click tintbox "$@" || fail "no $2 \"$3\" in \"$1\""
}

key() { xdotool key --clearmodifiers "$@"; }

# The close box of a window's frame: openbox puts it at the right end of
# the title bar.
click_close_box() {
    xs_frame "$1"
    local top=$((Y - FY))
    xdotool mousemove --sync $((FX + FW - 11)) $((FY + top / 2)) click 1
}

# Controls of the dialog.
ok_button() { click_named "Light Color Selection" button OK; }
cancel_button() { click_named "Light Color Selection" button Cancel; }
color_dialog_button() { click_named "Light Color Selection" button "Color Dialog"; }
swatch() { click_named "Light Color Selection" button "$1"; }

# Opens the selection dialog by the way given ("button", "space", "keys",
# "mouse") and waits until it is active.
DIALOG=""
DIALOG_MEASURED=""
open_dialog() {
    xs_wait_active "$MAIN"
    case $1 in
        button) click_named "Tintbox 1.1" button "Get Color" ;;
        space) key space ;;
        keys) key alt+e g ;;
        mouse) menu_item "Get Color" ;;
    esac
    DIALOG=$(xs_wait_window "Light Color Selection")
    xs_wait_active "$DIALOG"
    if [[ -z $DIALOG_MEASURED ]]; then
        DIALOG_MEASURED=1
        xs_geometry "$DIALOG"
        [[ "$(layout_client GetColorForm)" == "$W $H" ]] \
            || fail "the dialog's client area is ${W}x$H, not $(layout_client GetColorForm)"
        echo "   dialog client area ${W}x${H}: $(layout_density) pixels per inch"
    fi
}

# The open popup menu of the program, if any.
popup() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$APP" 2>/dev/null); do
        [[ $w == "$MAIN" ]] && continue
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "Tintbox 1.1" ]] && continue
        xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && { echo "$w"; return 0; }
    done
    return 1
}

# menu_item ITEM: opens "Edit" with the mouse and clicks its item called
# ITEM.
menu_item() {
    xs_wait_active "$MAIN"
    click_named "Tintbox 1.1" menu-item Edit
    wait_until 20 popup || fail "the Edit menu did not open"
    local menu
    menu=$(popup)
    click_named "Tintbox 1.1" menu-item "$1"
    xs_wait_gone "$menu"
}

# expect_result TEXT CLOSE: the result box is shown, its text is selected
# and focused, Ctrl+C puts TEXT on the clipboard (read while the program
# runs), and CLOSE ("enter", "esc", "alt+f4", "close-box") closes it.
expect_result() {
    local text=$1 how=$2 result
    result=$(xs_wait_window "Quake color string")
    xs_wait_active "$result"
    key ctrl+c
    wait_until 20 xs_clipboard_is "$text" \
        || fail "clipboard has \"$(xclip -o -selection clipboard 2>/dev/null || true)\", not \"$text\""
    echo "   copied \"$text\""
    case $how in
        enter) key Return ;;
        esc) key Escape ;;
        alt+f4) key alt+F4 ;;
        close-box) click_close_box "$result" ;;
    esac
    xs_wait_gone "$result"
    xs_wait_gone "$DIALOG"
    xs_wait_active "$MAIN"
}

# After a cancelled selection: the dialog is gone and no result box comes.
# The main window answers Alt+E with its menu, which it could not while a
# modal box were open; then no result box may be on the screen either.
expect_no_result() {
    xs_wait_gone "$DIALOG"
    xs_wait_active "$MAIN"
    key alt+e
    wait_until 20 popup || fail "the main window did not answer (a modal box open?)"
    xs_window "Quake color string" >/dev/null && fail "a result box is shown"
    local menu
    menu=$(popup)
    key Escape
    xs_wait_gone "$menu"
    xs_wait_active "$MAIN"
}



# ------------------------------------------------------------ the session

step "the main window opens, not on top"
MAIN=$(xs_wait_window "Tintbox 1.1")
[[ $(xprop -id "$MAIN" _NET_WM_PID | sed -n 's/.*= //p') == "$APP" ]] || fail "not the program's window"
xs_wait_active "$MAIN"
xs_frame "$MAIN"
# Where it stays through "Always on top".
PLACE="$FX $FY $FW $FH"
xs_has_above "$MAIN" && fail "on top at start"
echo "   main window frame $PLACE"
# The main window is as wide as the form's client area (its height has the
# menu bar too).
xs_geometry "$MAIN"
FORM_SIZE=$(layout_client Form1) || fail "no Form1 in $LAYOUT"
[[ $W == "${FORM_SIZE% *}" ]] || fail "the main window is $W wide, not ${FORM_SIZE% *}"
echo "   main window client area ${W}x${H}: $(layout_density) pixels per inch"

step "picture button, Enter on OK, Ctrl+C, result box closed with Esc"
open_dialog button
key Return
expect_result "1.000000 1.000000 1.000000" esc

step "the compose key types into the result box's field"
# Compose, apostrophe, e: é in place of the selected text, through the
# compose input context (Qt's plugin; linked into the portable build).
open_dialog keys
key Return
RESULT=$(xs_wait_window "Quake color string")
xs_wait_active "$RESULT"
key Multi_key apostrophe e
key ctrl+a ctrl+c
wait_until 20 xs_clipboard_is "é" \
    || fail "the field has \"$(xclip -o -selection clipboard 2>/dev/null || true)\", not \"é\""
echo "   typed \"é\""
key Escape
xs_wait_gone "$RESULT"
xs_wait_gone "$DIALOG"
xs_wait_active "$MAIN"

step "Alt+E G, the silver swatch, OK clicked, result box closed with Enter"
open_dialog keys
swatch Silver
ok_button
expect_result "0.750000 0.750000 0.750000" enter

step "Space on the button, tracks by keyboard, Enter on a track"
open_dialog space
key Tab Tab Tab Down Down Tab End Tab Next
key Return
expect_result "0.900000 0.000000 0.900000" alt+f4

step "menu item by mouse, dark red swatch, Up on the green track, result box's close box"
open_dialog mouse
swatch "Dark red"
key shift+Tab Up
key Return
expect_result "0.750000 0.050000 0.000000" close-box

step "the chooser: HTML field, confirmed with Enter"
open_dialog keys
color_dialog_button
CHOOSER=$(xs_wait_window "Select Color")
xs_wait_active "$CHOOSER"
key alt+h ctrl+a
xdotool type --delay 20 "#6496c8"
key Return
xs_wait_gone "$CHOOSER"
xs_wait_active "$DIALOG"
ok_button
expect_result "0.350000 0.550000 0.750000" enter

step "the chooser: red, green and blue boxes, confirmed by its OK"
open_dialog keys
color_dialog_button
CHOOSER=$(xs_wait_window "Select Color")
xs_wait_active "$CHOOSER"
key alt+r ctrl+a
xdotool type --delay 20 200
key alt+g ctrl+a
xdotool type --delay 20 150
key alt+u ctrl+a
xdotool type --delay 20 100
key Return
xs_wait_gone "$CHOOSER"
xs_wait_active "$DIALOG"
ok_button
expect_result "0.750000 0.550000 0.350000" enter

step "cancel: the dialog's close box"
open_dialog keys
click_close_box "$DIALOG"
expect_no_result

step "cancel: Alt+F4 on the dialog, the program runs on"
open_dialog keys
key alt+F4
expect_no_result

step "Retain color setting (mouse): a cancelled use's moves are kept"
menu_item "Retain color setting"
open_dialog keys
# The tracks at full intensity (the cancelled uses reset them); the focus
# on OK (clicked last): to tRed, all the way down, then cancel.
key Tab Tab Tab End Escape
expect_no_result
open_dialog keys
key Return
expect_result "0.000000 1.000000 1.000000" enter

step "Retain color setting off again: the next use starts at full intensity"
menu_item "Retain color setting"
open_dialog keys
key Return
expect_result "1.000000 1.000000 1.000000" enter

step "Always on top (Alt+E A): above another program's window"
key alt+e a
wait_until 20 xs_has_above "$MAIN" || fail "no _NET_WM_STATE_ABOVE"
LOGO=""
xs_other_window LOGO
xdotool windowraise "$LOGO"
wait_until 20 xs_stacked_above "$MAIN" "$LOGO" || fail "the main window is not above xlogo"
xs_frame "$MAIN"
[[ "$FX $FY $FW $FH" == "$PLACE" ]] || fail "main window moved to $FX $FY $FW $FH"

step "Always on top: above its own dialog too, which stays an ordinary window"
xdotool windowactivate --sync "$MAIN"
open_dialog keys
xs_has_above "$DIALOG" && fail "the dialog is on top"
xprop -id "$DIALOG" WM_TRANSIENT_FOR | grep -qiw "$(printf '0x%x' "$MAIN")" \
    && fail "the dialog is a transient of the main window"
wait_until 20 xs_stacked_above "$MAIN" "$DIALOG" || fail "the dialog covers the main window"
key Escape
expect_no_result

step "Always on top off (menu by mouse): ordinary stacking"
menu_item "Always on top"
wait_until 20 xs_not_above "$MAIN" \
    || fail "still above"
xdotool windowactivate --sync "$LOGO"
xs_wait_active "$LOGO"
wait_until 20 xs_stacked_above "$LOGO" "$MAIN" || fail "xlogo is not above the main window"
xs_frame "$MAIN"
[[ "$FX $FY $FW $FH" == "$PLACE" ]] || fail "main window moved to $FX $FY $FW $FH"
xdotool windowactivate --sync "$MAIN"
xs_wait_active "$MAIN"

step "Always on top toggled twelve times (Alt+E A): no drift of the place or the size"
for ((toggle = 1; toggle <= 12; toggle++)); do
    key alt+e a
    if ((toggle % 2)); then
        wait_until 20 xs_has_above "$MAIN" || fail "toggle $toggle: no _NET_WM_STATE_ABOVE"
    else
        wait_until 20 xs_not_above "$MAIN" || fail "toggle $toggle: still above"
    fi
    xs_frame "$MAIN"
    [[ "$FX $FY $FW $FH" == "$PLACE" ]] || fail "toggle $toggle: main window at $FX $FY $FW $FH"
done

# expect_exit_0: the program ends, with exit code 0.
expect_exit_0() {
    wait_until 20 xs_ended "$APP" || fail "the program is still running"
    local rc=0
    wait "$APP" || rc=$?
    xs_forget "$APP"
    ((rc == 0)) || fail "exit code $rc"
}

step "Alt+F4 on the main window ends the program with exit code 0"
key alt+F4
expect_exit_0

step "the main window's close box ends a second run with exit code 0"
xs_spawn APP "$PROGRAM"
MAIN=$(xs_wait_window "Tintbox 1.1")
xs_wait_active "$MAIN"
click_close_box "$MAIN"
expect_exit_0
echo "PASS: every step"
