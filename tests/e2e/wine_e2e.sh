#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# wine_e2e.sh PROGRAM.exe DPI FONTS FORM-TEST.exe LAYOUT WININFO.exe
#
# The Windows program as a person uses it, under Wine on an X server of its
# own (Xvfb with openbox: run through tests/common/xsession_run.sh), driven from outside
# with xdotool and read back with xclip, xprop and xwininfo, as e2e.sh does
# on Linux, and with WININFO.exe (wininfo.cpp), which reads the windows as
# Windows has them (class, owner, styles, icon, a dialog's controls, a
# pixel): the main window "Tintbox 1.1", a tool window owned by the
# application window, the selection dialog and the result box owned by the
# application window too, with a thin fixed frame and no icon, the dialog
# at its client size for DPI (Windows' scaling: 120
# is 125 %, the design's own), a swatch and OK, the Windows colour dialog
# (cancelled, confirmed on a colour typed in, its custom colours kept only
# when confirmed), the result box copied with Ctrl+C onto the X clipboard
# (Wine bridges it), Esc, "Always on top" against another program's window
# and off again (the same native window throughout), and the end: closing
# the main window ends the process with exit code 0.
# The forms' face, on Qt's windows platform in the same session, is checked
# by FORM-TEST.exe (tst_form's DrawsTheChosenFace): with FONTS "wine" the
# prefix has Wine's own fonts, as a Wine installed from WineHQ finds them;
# with "host" only the system's, as Debian's Wine 8 finds them (it looks
# for its own in the wrong folder).
# The places clicked come from LAYOUT, the forms' layout table at the
# density that DPI gives (tests/common/layout.sh).
# Then nothing may be left behind: no key added to the Wine prefix's
# registry (the user's hive is its user.reg), no file added to it.
# Then the same program in a virtual desktop of Wine's, where Wine keeps the
# stacking, the activation and the task bar's rule as Windows does, read
# through the Win32 API alone: the application window (its class, its
# title the program file's name, shown at no size, unowned) as the one
# window with a task-bar entry whether the main window is alone or the
# dialog, the chooser or the result box is open; the main window's title
# whole in its small caption; the entry disabled while a modal window runs
# (its Close refused then), activating it activating the main window, its
# Minimize and Restore; "Always on top" keeping the main window above the
# dialog, the chooser and the result box, and off again leaving nothing of
# the program top-most, with the active dialog above the main window; and
# the entry's Close ending the program with exit code 0, leaving nothing
# behind in the prefix but the virtual desktop's own setting.
#
# The Wine prefix is a fresh one of the test's own, in the working folder;
# it is made with no display, so Wine's first-run set-up shows no window.
set -euo pipefail

PROGRAM=$1
DPI=$2
FONTS=$3
FORM_TEST=$4
LAYOUT=$5
WININFO=$6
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
[[ $(layout_density) == "$DPI" ]] || fail "the layout table $LAYOUT is not at $DPI dpi"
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

xs_need_session
APP=""
xs_spawn APP wine "$PROGRAM"

key() { xdotool key --clearmodifiers "$@"; }

# click_control WINDOW CONTROL: a left click in the middle of a control of
# the dialog (the window is its client area).
click_control() {
    local centre
    centre=$(layout_centre GetColorForm "$2") || fail "no control $2"
    # shellcheck disable=SC2086 # "X Y"
    xdotool mousemove --sync --window "$1" $centre click 1
}
# wininfo ARGS...: WININFO.exe's lines, without Wine's carriage returns.
wininfo() { wine "$WININFO" "$@" | tr -d '\r'; }
# fact NAME: the value of the fact NAME in wininfo's lines on the input.
fact() { sed -n "s/^$1 //p"; }
# window_info TITLE sets INFO to wininfo's account of the shown window TITLE.
INFO=""
window_info() { INFO=$(wininfo window "$1") || fail "no window \"$1\" for the Win32 API"; }
# has_style WORD / lacks_style WORD: whether INFO's style or exstyle lists it.
has_style() { grep -Eq "^(style|exstyle) (.* )?$1( |\$)" <<<"$INFO"; }
lacks_style() { ! has_style "$1"; }
# expect_fact NAME VALUE WHAT: INFO's fact NAME is VALUE, else a failure
# that says WHAT.
expect_fact() {
    local got
    got=$(fact "$1" <<<"$INFO")
    [[ $got == "$2" ]] || fail "$3 ($1 is \"$got\", not \"$2\")"
}
# The application window's title: the program file's name.
APP_TITLE=$(basename "$PROGRAM" .exe)
# A Windows dialog of the program: owned by the application window, a thin
# fixed frame, the close box only, no icon in its caption.
expect_owned_dialog() {
    window_info "$1"
    expect_fact owner "$APP_TITLE" "\"$1\" is not owned by the application window"
    expect_fact icon no "\"$1\" has an icon in its caption"
    has_style WS_SYSMENU || fail "\"$1\" has no close box"
    for style in WS_THICKFRAME WS_MINIMIZEBOX WS_MAXIMIZEBOX WS_EX_TOOLWINDOW WS_EX_APPWINDOW; do
        lacks_style "$style" || fail "\"$1\" has $style"
    done
    has_style WS_EX_DLGMODALFRAME || fail "\"$1\" has no dialog frame"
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
    result_gives "$1"
}
# result_gives TEXT: as ok_gives, once OK is pressed.
result_gives() {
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
[[ "$W $H" == "$(layout_client GetColorForm)" ]] || fail "client area ${W}x$H, not $(layout_client GetColorForm)"
echo "   client area ${W}x$H"

step "the silver swatch and OK; Ctrl+C copies the text; Enter closes the box"
click_control "$DIALOG" Panel7
ok_gives "0.750000 0.750000 0.750000"

# ------------------------------------------------- the Windows colour dialog
# Its controls by their Win32 identifiers: the Red, Green and Blue fields,
# "Add to Custom Colors", the custom colours' area.
RED=706 GREEN=707 BLUE=708 ADD_CUSTOM=712 CUSTOM_COLOURS=721
CHOOSER_TITLE=""

# open_chooser: clicks "Color Dialog"; the Windows colour dialog opens over
# the selection dialog, owned by it, which it disables with the main window,
# fully open and centred on the screen.
open_chooser() {
    click_control "$DIALOG" BitBtn3
    wait_until 20 chooser_shown || fail "no Windows colour dialog"
    xs_wait_active "$CHOOSER"
    window_info "$CHOOSER_TITLE"
    expect_fact class "#32770" "the chooser is not the Windows colour dialog"
    expect_fact owner "Light Color Selection" "the chooser is not owned by the dialog"
    local frame work fx fy fw fh wx wy ww wh
    frame=$(fact frame <<<"$INFO")
    work=$(fact work <<<"$INFO")
    read -r fx fy fw fh <<<"$frame"
    read -r wx wy ww wh <<<"$work"
    ((2 * fx + fw - 2 * wx - ww <= 2 && 2 * wx + ww - 2 * fx - fw <= 2 && 2 * fy + fh - 2 * wy - wh <= 2 \
        && 2 * wy + wh - 2 * fy - fh <= 2)) || fail "the chooser at $frame, not centred on $work"
    window_info "Light Color Selection"
    expect_fact enabled no "the dialog is enabled under the chooser"
    window_info "Tintbox 1.1"
    expect_fact enabled no "the main window is enabled under the chooser"
    # Fully open: the Red field lies inside the dialog's frame.
    local rx
    read -r rx _ <<<"$(control_fact "$RED" rect)"
    ((rx > fx && rx < fx + fw)) || fail "the chooser is not fully open"
}
# The Windows colour dialog's window: Wine's and Windows' title, "Color".
chooser_shown() {
    CHOOSER=$(xs_window "Color") || return 1
    CHOOSER_TITLE="Color"
}
# control_fact ID NAME: a fact of the chooser's control ID.
control_fact() { wininfo control "$CHOOSER_TITLE" "$1" | fact "$2"; }
# The colour in the chooser's Red, Green and Blue fields: "R G B".
chooser_colour() { wininfo texts "$CHOOSER_TITLE" $RED $GREEN $BLUE; }
chooser_colour_is() { [[ $(chooser_colour) == "$*" ]]; }
# click_chooser_control ID: a click in the middle of the chooser's control
# ID.
click_chooser_control() {
    local x y w h
    read -r x y w h <<<"$(control_fact "$1" rect)"
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
}
# expect_chooser_colour R G B: its Red, Green and Blue fields show R G B
# (the dialog brings them in step with a click at once).
expect_chooser_colour() {
    wait_until 10 chooser_colour_is "$@" || fail "the chooser shows $(chooser_colour), not $*"
}
# type_chooser_colour R G B: typed into its Red, Green and Blue fields.
type_chooser_colour() {
    local id value
    for id in $RED $GREEN $BLUE; do
        value=$1
        shift
        click_chooser_control "$id"
        key End shift+Home
        xdotool type --delay 20 "$value"
    done
}
# click_first_custom_colour: the first of its 16 custom colours (8 across,
# 2 down) is picked, as a click on it does.
click_first_custom_colour() {
    local x y w h
    read -r x y w h <<<"$(control_fact $CUSTOM_COLOURS rect)"
    xdotool mousemove --sync $((x + w / 16)) $((y + h / 4)) click 1
}
# expect_preview R G B: the dialog's preview (the middle of ColorPanel)
# is drawn in R G B.
PREVIEW_X="" PREVIEW_Y=""
preview() { wininfo pixel "$PREVIEW_X" "$PREVIEW_Y"; }
preview_is() { [[ $(preview) == "$*" ]]; }
expect_preview() {
    local x y cx cy
    window_info "Light Color Selection"
    read -r x y _ <<<"$(fact client <<<"$INFO")"
    read -r cx cy <<<"$(layout_centre GetColorForm ColorPanel)" || fail "no ColorPanel"
    PREVIEW_X=$((x + cx)) PREVIEW_Y=$((y + cy))
    wait_until 10 preview_is "$@" || fail "the preview is $(preview), not $*"
}

# The main window: a tool window owned by the application window, the
# close box only, no icon in its caption.
expect_main_window() {
    window_info "Tintbox 1.1"
    expect_fact owner "$APP_TITLE" "the main window is not owned by the application window"
    expect_fact icon no "the main window has an icon in its caption"
    has_style WS_SYSMENU || fail "the main window has no close box"
    has_style WS_EX_TOOLWINDOW || fail "the main window is no tool window"
    for style in WS_THICKFRAME WS_MINIMIZEBOX WS_MAXIMIZEBOX WS_EX_APPWINDOW; do
        lacks_style "$style" || fail "the main window has $style"
    done
}

step "the windows as Windows has them: the application window owns a tool window and the dialogs"
expect_main_window
echo "   main window: $(fact class <<<"$INFO"), $(fact style <<<"$INFO")"
open_dialog
expect_owned_dialog "Light Color Selection"
echo "   dialog: $(fact class <<<"$INFO"), $(fact style <<<"$INFO"), $(fact exstyle <<<"$INFO")"
# At its design place, in device pixels at every density, as Windows has
# it: Qt puts a framed window's rectangle left of the place by Windows 10's
# invisible resize border (4 pixels at 96 dpi here), so that the visible
# frame is there, and Wine draws no such border; the top is the place, to
# the pixel that the 125 % scale rounds.
read -r fx fy _ <<<"$(fact frame <<<"$INFO")"
((fx <= 185 && 185 - fx <= 8 && fy - 117 <= 1 && 117 - fy <= 1)) || fail "the dialog at $fx,$fy, not 185,117"
window_info "Tintbox 1.1"
expect_fact enabled no "the main window is enabled under the dialog"
click_control "$DIALOG" BitBtn2
xs_wait_active "$(xs_wait_window "Quake color string")"
expect_owned_dialog "Quake color string"
result_gives "1.000000 1.000000 1.000000"

step "the Windows colour dialog on the preview, cancelled: tracks 1, 4, 10 become 2, 4, 11"
open_dialog
# Focus on OK (pressed last time): Tab to the tracks, which go to 1, 4, 10.
key Tab Tab Tab Down Tab Next Next Tab Next Next Next Next Next
open_chooser
expect_chooser_colour 242 204 127
key Escape
xs_wait_gone "$CHOOSER"
xs_wait_active "$DIALOG"
ok_gives "0.900000 0.800000 0.450000"

step "a colour typed into its Red, Green and Blue fields, added to the custom colours, confirmed"
open_dialog
open_chooser
expect_chooser_colour 255 255 255
type_chooser_colour 100 150 200
expect_chooser_colour 100 150 200
click_chooser_control $ADD_CUSTOM
key Return
xs_wait_gone "$CHOOSER"
xs_wait_active "$DIALOG"
expect_preview 100 150 200
# ColorToPositions of 0xC89664: 13, 9, 5.
ok_gives "0.350000 0.550000 0.750000"

step "the confirmed custom colour is offered again; one added and cancelled is not"
open_dialog
open_chooser
click_first_custom_colour
expect_chooser_colour 100 150 200
type_chooser_colour 10 20 30
click_chooser_control $ADD_CUSTOM
# It went into the first box, the one picked.
click_first_custom_colour
expect_chooser_colour 10 20 30
key Escape
xs_wait_gone "$CHOOSER"
xs_wait_active "$DIALOG"
open_chooser
click_first_custom_colour
expect_chooser_colour 100 150 200
key Escape
xs_wait_gone "$CHOOSER"
xs_wait_active "$DIALOG"
key Escape
xs_wait_gone "$DIALOG"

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

step "the forms' face is drawn as chosen, in Windows' own style, on Qt's windows platform"
wine "$FORM_TEST" -platform windows -o -,tap DrawsTheChosenFace DrawsInWindowsOwnStyle >"wine_e2e_${DPI}.fonts.txt" 2>&1 \
    || { cat "wine_e2e_${DPI}.fonts.txt" >&2; fail "tst_form failed"; }
xdotool windowactivate --sync "$MAIN"

step "Alt+F4 on the main window ends the program with exit code 0"
xs_wait_active "$MAIN"
key alt+F4
RC=0
timeout 20 tail --pid="$APP" -f /dev/null || fail "the program is still running"
wait "$APP" || RC=$?
((RC == 0)) || fail "exit code $RC"

# expect_prefix_untouched: nothing added to the prefix since SNAPSHOT.
expect_prefix_untouched() {
    wineserver --wait
    # Wine drops some keys of its own that it makes again at each start (the
    # network cards); an added key or file is the program's.
    diff "$SNAPSHOT" <(prefix_state) | grep '^>' >"$SNAPSHOT.added" || true
    [[ -s $SNAPSHOT.added ]] && { cat "$SNAPSHOT.added" >&2; fail "added to the prefix (above)"; }
    grep -qi qtproject "$WINEPREFIX"/*.reg && fail "a QtProject key in the registry"
    return 0
}

step "nothing left in the registry or in the prefix"
expect_prefix_untouched

# ------------------------------------------------ in a Wine virtual desktop
# The same program in a virtual desktop of Wine's (explorer's), where Wine
# itself keeps the Z order, the activation and the task bar's rule, as
# Windows does, and no window manager has a say: read through the Win32 API
# alone. Keys go to the desktop's X window, which hands them to the
# foreground window; clicks are at screen places, the desktop's own.

step "a Wine virtual desktop"
env -u DISPLAY wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f \
    >/dev/null 2>&1 || fail "could not ask for a virtual desktop"
env -u DISPLAY wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f \
    >/dev/null 2>&1 || fail "could not ask for a virtual desktop"
wineserver --wait
prefix_state >"$SNAPSHOT"
xs_spawn APP wine "$PROGRAM"
DESKTOP=$(xs_wait_window ".* - Wine desktop")
xdotool windowactivate --sync "$DESKTOP"

# shown TITLE: the Win32 API has a shown window TITLE.
shown() { wininfo window "$1" >/dev/null 2>&1; }
wait_shown() { wait_until 20 shown "$1" || fail "no window \"$1\" for the Win32 API"; }
hidden() { ! shown "$1"; }
wait_hidden() { wait_until 20 hidden "$1" || fail "\"$1\" is still shown"; }
foreground_is() { [[ $(wininfo foreground) == "$1" ]]; }
wait_foreground() {
    wait_until 20 foreground_is "$1" || fail "the foreground window is \"$(wininfo foreground)\", not \"$1\""
}
# expect_one_entry WHAT: of the program's windows, the application window
# alone has a task-bar entry (the shell's rule).
expect_one_entry() {
    local entries
    entries=$(wininfo entries "Tintbox 1.1")
    [[ $entries == "TintboxApplication \"$APP_TITLE\"" ]] || fail "task-bar entries with $1: $entries"
}
# desktop_click TITLE FORM CONTROL: a click in the middle of the control of
# the shown form TITLE (FORM in the layout table).
desktop_click() {
    local x y cx cy
    window_info "$1"
    read -r x y _ <<<"$(fact client <<<"$INFO")"
    read -r cx cy <<<"$(layout_centre "$2" "$3")" || fail "no control $3"
    xdotool mousemove --sync --window "$DESKTOP" $((x + cx)) $((y + cy)) click 1
}
# The program's WS_EX_TOPMOST windows: none; the main window alone.
topmost_none() { [[ -z $(wininfo topmost "Tintbox 1.1") ]]; }
topmost_main() { [[ $(wininfo topmost "Tintbox 1.1") == "$(fact class <<<"$MAIN_INFO") \"Tintbox 1.1\"" ]]; }
expect_topmost_none() { topmost_none || fail "top-most: $(wininfo topmost "Tintbox 1.1")"; }

# (Its icon, the program file's, is not read here: Wine 8 answers no
# WM_GETICON from another process, and keeps a class's icon to the process.)
step "the application window: its own class, the program's name, shown at no size, unowned"
wait_shown "Tintbox 1.1"
wait_foreground "Tintbox 1.1"
window_info "$APP_TITLE"
expect_fact class TintboxApplication "the application window's class"
expect_fact owner none "the application window has an owner"
expect_fact enabled yes "the application window is disabled"
lacks_style WS_EX_TOOLWINDOW || fail "the application window is a tool window"
read -r _ _ fw fh <<<"$(fact frame <<<"$INFO")"
((fw == 0 && fh == 0)) || fail "the application window is ${fw}x$fh"
expect_one_entry "the main window alone"
expect_main_window
expect_topmost_none

step "the main window's small caption holds \"Tintbox 1.1\" whole"
CAPTION=$(wininfo caption "Tintbox 1.1")
TITLE_PX=$(fact title <<<"$CAPTION")
ROOM_PX=$(fact room <<<"$CAPTION")
echo "   title ${TITLE_PX} px, room ${ROOM_PX} px at $DPI dpi"
((TITLE_PX <= ROOM_PX)) || fail "the title needs $TITLE_PX px, the caption leaves $ROOM_PX"

# Opens the dialog with Alt+E G from the main window, and checks the owner
# rule and the entry with it open.
desktop_open_dialog() {
    wait_foreground "Tintbox 1.1"
    key alt+e g
    wait_shown "Light Color Selection"
    wait_foreground "Light Color Selection"
    expect_one_entry "the dialog open"
    expect_owned_dialog "Light Color Selection"
}
# The chooser from the dialog, over it, owned by it.
desktop_open_chooser() {
    desktop_click "Light Color Selection" GetColorForm BitBtn3
    wait_shown "Color"
    wait_foreground "Color"
    expect_one_entry "the chooser open"
    window_info "Color"
    expect_fact owner "Light Color Selection" "the chooser is not owned by the dialog"
}
# OK in the dialog: the result box, owned by the application window.
desktop_result_box() {
    desktop_click "Light Color Selection" GetColorForm BitBtn2
    wait_shown "Quake color string"
    wait_foreground "Quake color string"
    expect_one_entry "the result box open"
    expect_owned_dialog "Quake color string"
}
desktop_close_result_box() {
    key Return
    wait_hidden "Quake color string"
    wait_hidden "Light Color Selection"
    wait_foreground "Tintbox 1.1"
}

step "one entry throughout; the entry disabled while the dialog runs"
desktop_open_dialog
window_info "$APP_TITLE"
expect_fact enabled no "the application window is enabled under the dialog"
desktop_open_chooser
window_info "$APP_TITLE"
expect_fact enabled no "the application window is enabled under the chooser"
key Escape
wait_hidden "Color"
wait_foreground "Light Color Selection"
window_info "$APP_TITLE"
expect_fact enabled no "the application window is enabled again by the chooser's end"
# Its Close is refused while the main window is disabled.
wininfo command "$APP_TITLE" close || fail "could not send Close"
sleep 1
shown "Light Color Selection" || fail "Close on the entry ended the dialog's run"
desktop_result_box
window_info "$APP_TITLE"
expect_fact enabled no "the application window is enabled under the result box"
desktop_close_result_box
window_info "$APP_TITLE"
expect_fact enabled yes "the application window stays disabled after the run"

step "the entry: activating it activates the main window; Minimize hides the program, Restore brings it back"
wininfo command "$APP_TITLE" activate || fail "could not activate the application window"
wait_foreground "Tintbox 1.1"
wininfo command "$APP_TITLE" minimize || fail "could not send Minimize"
wait_hidden "Tintbox 1.1"
wininfo command "$APP_TITLE" restore || fail "could not send Restore"
wait_shown "Tintbox 1.1"
wait_foreground "Tintbox 1.1"

step "Always on top: the main window above the dialog, the chooser and the result box"
MAIN_INFO=$(wininfo window "Tintbox 1.1")
key alt+e a
wait_until 20 topmost_main || fail "top-most: $(wininfo topmost "Tintbox 1.1"), not the main window alone"
desktop_open_dialog
wininfo above "Tintbox 1.1" "Light Color Selection" || fail "the dialog is above the main window"
desktop_open_chooser
wininfo above "Tintbox 1.1" "Color" || fail "the chooser is above the main window"
key Escape
wait_hidden "Color"
wait_foreground "Light Color Selection"
desktop_result_box
wininfo above "Tintbox 1.1" "Quake color string" || fail "the result box is above the main window"
desktop_close_result_box

step "Always on top off: nothing of the program top-most, the dialog above the main window"
key alt+e a
wait_until 20 topmost_none || expect_topmost_none
desktop_open_dialog
expect_topmost_none
wininfo above "Light Color Selection" "Tintbox 1.1" || fail "the main window is above the active dialog"
key Escape
wait_hidden "Light Color Selection"
wait_foreground "Tintbox 1.1"

step "Close on the task-bar entry ends the program with exit code 0"
wininfo command "$APP_TITLE" close || fail "could not send Close"
RC=0
timeout 20 tail --pid="$APP" -f /dev/null || fail "the program is still running"
wait "$APP" || RC=$?
((RC == 0)) || fail "exit code $RC"

step "nothing left in the registry or in the prefix"
expect_prefix_untouched
echo "PASS: every step"
