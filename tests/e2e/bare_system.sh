#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bare_system.sh PROGRAM CHROOT-DIR
#
# The portable program where no Qt is installed, as on a desktop of another
# distribution: a Debian 13 system (a chroot, made once with mmdebstrap and
# cached in CHROOT-DIR) of the minimal base and only the packages of the
# libraries PROGRAM links (found on this machine: ldd, then dpkg -S), no Qt
# in it. The program runs there on an X server of this machine (Xvfb and
# openbox, tests/common/xsession.sh: the chroot shares the machine's
# abstract socket namespace, where Xvfb listens), and is driven from outside
# as a person would: the main window is mapped, the picture button opens the
# dialog, Enter takes its colour, and the result box's text comes onto the
# clipboard with Ctrl+C; the compose key types into that field; closing the
# main window ends the program with exit code 0. Needs root (a chroot), the
# machine's Debian mirror (the first time), xdotool, xclip and x11-utils.
set -euo pipefail
PROGRAM=$(realpath "$1")
CHROOT=$2
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../../scripts/packages.sh
source "$ROOT/scripts/packages.sh"
# shellcheck source-path=SCRIPTDIR source=../common/xsession.sh disable=SC2034
source "$HERE/../common/xsession.sh"
SUITE=trixie

[[ $(id -u) -eq 0 ]] || xs_fail "a chroot needs root"

# The Debian packages of the libraries the program links, glibc's aside
# (every Debian system has it).
packages() {
    local path
    ldd "$PROGRAM" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | while read -r path; do
        dpkg -S "$(realpath "$path")" 2>/dev/null || dpkg -S "$path"
    done | cut -d: -f1 | grep -vx 'libc6' | sort -u
}

# Mounts, undone newest first by their paths, also on failure.
MOUNTS=()
on_exit() {
    local rc=$? i
    xs_stop
    for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do
        umount "${MOUNTS[i]}" 2>/dev/null || umount -l "${MOUNTS[i]}" || true
    done
    exit "$rc"
}
trap on_exit EXIT
trap 'exit 130' INT TERM HUP

mapfile -t LIBS < <(packages)
((${#LIBS[@]})) || xs_fail "no library packages found for $PROGRAM"
echo "the program's libraries come from: ${LIBS[*]}"
WANTED=$(printf '%s\n' "$SUITE" "${LIBS[@]}")
STAMP=$CHROOT/.tintbox-bare
# One run at a time per chroot (a second would make it again, or mount
# over the first's mounts): a lock beside it, as scripts/debian keeps one.
mkdir -p "$(dirname "$CHROOT")"
exec 8>"$CHROOT.lock"
flock 8
if [[ ! -e $STAMP || $(<"$STAMP") != "$WANTED" ]]; then
    codename=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
    main=$(mirror_of "^$codename\$")
    security=$(mirror_of "^$codename-security\$")
    [[ -n $main ]] || xs_fail "no Debian mirror for $codename found in apt's sources"
    ensure_packages mmdebstrap
    echo "making the bare $SUITE system in $CHROOT"
    rm -rf "$CHROOT"
    sources=("deb $main $SUITE main" "deb $main $SUITE-updates main")
    [[ -n $security ]] && sources+=("deb $security $SUITE-security main")
    apt_fetch mmdebstrap --variant=minbase --mode=root \
        --aptopt='APT::Install-Recommends "false"' --aptopt='APT::Install-Suggests "false"' \
        --include="$(IFS=,; echo "${LIBS[*]}")" "$SUITE" "$CHROOT" "${sources[@]}"
    printf '%s\n' "$WANTED" >"$STAMP"
fi

# No Qt of any kind in it.
# shellcheck disable=SC2016 # dpkg-query's own ${Package}
if chroot "$CHROOT" dpkg-query -W -f='${Package}\n' | grep -i 'qt'; then
    xs_fail "the bare system has Qt packages"
fi
find "$CHROOT/usr/lib" -name 'libQt*' | grep . && xs_fail "the bare system has Qt libraries"
mkdir -p "$CHROOT/opt/tintbox"
cp "$PROGRAM" "$CHROOT/opt/tintbox/tintbox"
for dir in /proc /dev; do
    mount --bind "$dir" "$CHROOT$dir"
    MOUNTS+=("$CHROOT$dir")
done
echo "Debian $(cat "$CHROOT/etc/debian_version"), no Qt; the program: $(du -k "$PROGRAM" | cut -f1) KiB"

xs_start
key() { xdotool key --clearmodifiers "$@"; }
# The compose key on the Menu key, as a desktop's keyboard settings put it
# there; without one in the map, xdotool binds Multi_key to a spare key for
# a single press, and takes it back before the program may have read it.
setxkbmap -option compose:menu || xs_fail "setxkbmap could not put the compose key on Menu"
APP=""
xs_spawn APP chroot "$CHROOT" /usr/bin/env -i DISPLAY="$DISPLAY" HOME=/root LANG=C.UTF-8 \
    /opt/tintbox/tintbox

echo "-- the main window is mapped"
MAIN=$(xs_wait_window "Tintbox 1.1")
xs_viewable "$MAIN" || xs_fail "the main window is not viewable"
[[ $(xprop -id "$MAIN" _NET_WM_PID | sed -n 's/.*= //p') == "$APP" ]] || xs_fail "not the program's window"
xs_wait_active "$MAIN"

echo "-- the picture button, Enter on the dialog, the result copied"
key space
DIALOG=$(xs_wait_window "Light Color Selection")
xs_wait_active "$DIALOG"
key Return
RESULT=$(xs_wait_window "Quake color string")
xs_wait_active "$RESULT"
key ctrl+c
wait_until 20 xs_clipboard_is "1.000000 1.000000 1.000000" ||
    xs_fail "the clipboard has \"$(xclip -o -selection clipboard 2>/dev/null || true)\""
echo "   copied \"$(xclip -o -selection clipboard)\""

echo "-- the compose key in the result box's field"
# Compose, apostrophe, e: é in place of the selected text.
key Multi_key apostrophe e
key ctrl+a ctrl+c
wait_until 20 xs_clipboard_is "é" ||
    xs_fail "after the compose key, the field has \"$(xclip -o -selection clipboard 2>/dev/null || true)\", not \"é\""
echo "   typed \"é\""
key Escape
xs_wait_gone "$RESULT"
xs_wait_active "$MAIN"

echo "-- closing the main window ends the program with 0"
key alt+F4
status=0
wait "$APP" || status=$?
xs_forget "$APP"
((status == 0)) || xs_fail "the program ended with $status"
echo "PASS"
