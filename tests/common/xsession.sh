# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034  # the helpers set variables for their caller
# The one starter of a private X session (xs_start): an Xvfb server on a
# display it picks itself among the free ones, the openbox window manager,
# and helpers that wait for windows by polling with a deadline. Sourced
# (bash), not run. Every test gets its session through xsession_run.sh,
# which CTest puts before the test's command; the pictures in docs/ and the
# benchmark call xs_start themselves.
#
# Every process started through xs_start, xs_start_atspi or xs_spawn is
# recorded and stopped by its process id in xs_stop, which the sourcing
# script runs on exit (trap); so are the processes that the accessibility
# bus's launcher starts for it (xs_start_atspi).

XS_PIDS=()
XS_TREES=()
XS_TMP=""

xs_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# xs_spawn VAR COMMAND...: starts COMMAND in the background, records its
# process id and stores it in VAR.
xs_spawn() {
    local var=$1
    shift
    "$@" &
    local pid=$!
    XS_PIDS+=("$pid")
    printf -v "$var" '%s' "$pid"
}

# xs_forget PID: takes an ended process off the record, so that xs_stop
# never signals its id again (which the system may have given to another).
xs_forget() {
    local pid kept=()
    for pid in "${XS_PIDS[@]}"; do
        [[ $pid == "$1" ]] || kept+=("$pid")
    done
    XS_PIDS=("${kept[@]}")
}

# xs_end PID: stops one recorded process now, and forgets it.
xs_end() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    xs_forget "$1"
}

# xs_descendants PID: the processes that PID started, and theirs, deepest
# first.
xs_descendants() {
    local child
    for child in $(pgrep -P "$1"); do
        xs_descendants "$child"
        echo "$child"
    done
}

# Stops every recorded process, newest first (for those in XS_TREES, then
# whatever of the processes they started is left), and removes the scratch
# folder.
xs_stop() {
    local i pid tree child left
    for ((i = ${#XS_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${XS_PIDS[i]}
        left=()
        for tree in "${XS_TREES[@]}"; do
            [[ $tree == "$pid" ]] && mapfile -t left < <(xs_descendants "$pid")
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        for child in "${left[@]}"; do
            kill "$child" 2>/dev/null || true
        done
    done
    XS_PIDS=()
    XS_TREES=()
    [[ -n $XS_TMP ]] && rm -rf "$XS_TMP"
    XS_TMP=""
}

# xs_ended PID: whether the process has ended (it may wait, a zombie, for
# its exit code to be collected with wait).
xs_ended() {
    ! kill -0 "$1" 2>/dev/null || grep -q '^State:.*Z' "/proc/$1/status"
}

# wait_until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds;
# fails when it has not after SECONDS.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# xs_start [--no-wm] [--screen WxHxD] [--dpi N] [--log FILE]: an X server
# with a window manager (none with --no-wm), one screen of WxHxD
# (1280x1024x24 unless given), at N dots per inch if given, its output in
# FILE if given, in a fresh home and configuration folders, so nothing of
# the user's is read or written. Sets DISPLAY.
# shellcheck disable=SC2120 # every option may be left out
xs_start() {
    local wm=openbox screen=1280x1024x24 dpi="" log=/dev/stderr
    while (($#)); do
        case $1 in
            --no-wm) wm=""; shift ;;
            --screen) screen=$2; shift 2 ;;
            --dpi) dpi=$2; shift 2 ;;
            --log) log=$2; shift 2 ;;
            *) xs_fail "xs_start: unknown option $1" ;;
        esac
    done
    XS_TMP=$(mktemp -d /tmp/tintbox-xs.XXXXXX)
    mkdir -p "$XS_TMP/home" "$XS_TMP/config" "$XS_TMP/cache" "$XS_TMP/runtime"
    chmod 700 "$XS_TMP/runtime"
    export HOME=$XS_TMP/home XDG_CONFIG_HOME=$XS_TMP/config XDG_CACHE_HOME=$XS_TMP/cache
    export XDG_RUNTIME_DIR=$XS_TMP/runtime
    unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
    export QT_QPA_PLATFORM=xcb

    # Xvfb on a display that xs_free_display found, which writes its number
    # to the pipe once it accepts clients; taken meanwhile by another
    # server, it ends at once, and the next free one is tried.
    local args=(-displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset) number="" display pid
    [[ -n $dpi ]] && args+=(-dpi "$dpi")
    mkfifo "$XS_TMP/displayfd"
    display=$((100 + $$ % 400))
    for _ in 1 2 3 4 5; do
        display=$(xs_free_display "$display")
        Xvfb ":$display" "${args[@]}" 3>"$XS_TMP/displayfd" >>"$log" 2>&1 &
        pid=$!
        XS_PIDS+=("$pid")
        read -r -t 20 number <"$XS_TMP/displayfd" && [[ -n $number ]] && break
        xs_end "$pid"
        number=""
        display=$((display + 1))
    done
    [[ -n $number ]] || xs_fail "Xvfb did not start"
    export DISPLAY=:$number
    [[ -z $wm ]] || xs_start_wm
}

# xs_free_display N: the first display from N on that no X server holds,
# by its lock file or by its socket in the abstract namespace. A server in
# a chroot (scripts/debian) has a /tmp of its own, so only the second shows
# it: one started there on a display whose socket this machine's server
# holds, or the other way round, would take the other's clients. The
# number starts high, and apart from one caller to the next, since the
# servers in a chroot do not look (any Xvfb -displayfd there takes the
# lowest free display by its own lock files).
xs_free_display() {
    local n=$1
    while [[ -e /tmp/.X$n-lock ]] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; do
        n=$((n + 1))
    done
    echo "$n"
}

# openbox, ready when it has taken the screen (a window mapped before it
# announces itself would never be managed) and gives a window the focus
# when asked (_NET_ACTIVE_WINDOW): now and then a freshly started openbox on
# Xvfb gives up at once, or never focuses anything, and a second start of it
# does. A few attempts.
xs_start_wm() {
    local attempt wm probe id
    for attempt in 1 2 3; do
        xs_spawn wm openbox --sm-disable
        if wait_until 20 xs_wm_ready; then
            xs_spawn probe xlogo -title tintbox-focus-probe -geometry 40x40+0+0
            if wait_until 20 xs_window tintbox-focus-probe && id=$(xs_window tintbox-focus-probe) &&
                xdotool windowactivate "$id" 2>/dev/null && wait_until 20 xs_is_active "$id"; then
                xs_end "$probe"
                return 0
            fi
            xs_end "$probe"
        fi
        echo "openbox not ready (attempt $attempt), started again" >&2
        xs_end "$wm"
    done
    xs_fail "openbox did not take the screen and focus a window"
}

# xs_need_session: fails unless the caller runs in an X session (through
# xsession_run.sh).
xs_need_session() {
    [[ -n ${DISPLAY:-} ]] || xs_fail "no X session: run through tests/common/xsession_run.sh"
}

# xs_start_atspi: after xs_start, the desktop's accessibility as a screen
# reader finds it, of this session's own: a D-Bus session bus on which no
# service can be started by name, and the accessibility bus on it
# (at-spi-bus-launcher, which starts that bus's dbus-daemon; the bus starts
# the registry when the first program registers). Exports
# DBUS_SESSION_BUS_ADDRESS, GSETTINGS_BACKEND=memory (no settings service is
# looked for) and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so that the Qt
# programs started afterwards speak to it without waiting for a screen
# reader to ask.
xs_start_atspi() {
    local conf=$XS_TMP/session-bus.conf address="" launcher=""
    cat >"$conf" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    mkfifo "$XS_TMP/busfd"
    dbus-daemon --config-file="$conf" --nofork --print-address=3 3>"$XS_TMP/busfd" 2>/dev/null &
    XS_PIDS+=("$!")
    if ! read -r -t 20 address <"$XS_TMP/busfd" || [[ -z $address ]]; then
        xs_fail "the session bus did not start"
    fi
    export DBUS_SESSION_BUS_ADDRESS=$address GSETTINGS_BACKEND=memory QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    xs_spawn launcher /usr/libexec/at-spi-bus-launcher --launch-immediately
    XS_TREES+=("$launcher")
    wait_until 20 xs_atspi_ready || xs_fail "the accessibility bus did not start"
}

# Whether the accessibility bus has taken its name on the session bus (asked
# without starting anything).
xs_atspi_ready() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}

xs_wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# The visible window titled exactly NAME (the first one), or failure.
xs_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .
}

# xs_wait_window NAME: waits until a window titled NAME is shown and prints
# its id.
xs_wait_window() {
    wait_until 20 xs_window "$1" || xs_fail "no window \"$1\""
    xs_window "$1"
}

xs_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

xs_not_viewable() {
    ! xs_viewable "$1"
}

# xs_wait_gone ID: waits until the window is no longer shown.
xs_wait_gone() {
    wait_until 20 xs_not_viewable "$1" || xs_fail "window $1 is still shown"
}

xs_is_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]
}

# xs_wait_active ID: waits until the window has the keyboard focus.
xs_wait_active() {
    wait_until 20 xs_is_active "$1" || xs_fail "window $1 did not become active"
}

# xs_geometry ID: sets X Y W H to the window's place on the screen (its
# client area, without the frame) and size.
xs_geometry() {
    local info
    info=$(xwininfo -id "$1") || xs_fail "no window $1"
    X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    W=$(awk '/Width:/ {print $2}' <<<"$info")
    H=$(awk '/Height:/ {print $2}' <<<"$info")
}

# xs_frame ID: sets FX FY FW FH to the place and size of the window with the
# frame the window manager drew around it.
xs_frame() {
    xs_geometry "$1"
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    local left right top bottom
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
    FX=$((X - left)) FY=$((Y - top)) FW=$((W + left + right)) FH=$((H + top + bottom))
}

# xs_has_above ID: whether the window manager keeps the window above others
# (_NET_WM_STATE_ABOVE).
xs_has_above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
xs_not_above() { ! xs_has_above "$1"; }

# xs_other_window VAR: another program's window (xlogo) for the stacking
# checks, shown and made active; its window id goes to VAR, its process is
# stopped by xs_stop.
xs_other_window() {
    local pid id
    xs_spawn pid xlogo -geometry 300x300+300+100
    id=$(xs_wait_window xlogo)
    xdotool windowactivate --sync "$id"
    xs_wait_active "$id"
    printf -v "$1" '%s' "$id"
}

# xs_stacked_above ID1 ID2: whether window ID1 lies above window ID2 in the
# window manager's stacking order (bottom to top).
xs_stacked_above() {
    local list i=0 pos1=-1 pos2=-1 w
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',')
    for w in $list; do
        (($(printf '%d' "$w") == $1)) && pos1=$i
        (($(printf '%d' "$w") == $2)) && pos2=$i
        i=$((i + 1))
    done
    ((pos1 >= 0 && pos2 >= 0 && pos1 > pos2))
}

# xs_clipboard_is TEXT: whether the X clipboard holds TEXT.
xs_clipboard_is() { [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }
