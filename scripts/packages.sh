# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034  # the lists are for the scripts that source this file
# Shared by the run and test commands: the Debian packages each needs, and
# the step that installs the missing ones. Sourced, not run.

# To build and run the program.
RUN_PACKAGES=(cmake make g++ qt6-base-dev qt6-qpa-plugins libxcb1-dev fonts-dejavu-core)

# To build it and run every test: the oracle (MPFR), a decimal-comma locale,
# a real X server with a window manager and the tools that drive it (its
# keyboard map set with setxkbmap, x11-xkb-utils), a Wayland compositor
# (Weston, headless) with Qt's Wayland plugin, clang
# with its libFuzzer runtime for the model's fuzz run, and the tools that
# build and check the desktop package (lintian is Debian's package checker),
# clang-format and shellcheck for the code's style, a D-Bus session with
# the accessibility bus and its Python client for the screen-reader test,
# and pytest, which runs the whole program's scenario (tests/e2e/). No
# name carries a version that the release decides: libclang-rt-dev is the
# release's own pointer to the runtime of its clang (both come from
# llvm-defaults, so they always match: clang 14 on Debian 12, 19 on Debian
# 13).
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libmpfr-dev libgmp-dev locales
               xvfb xauth openbox xdotool xclip x11-utils x11-xkb-utils
               clang libclang-rt-dev
               weston qt6-wayland
               x11-apps desktop-file-utils appstream dpkg-dev lintian
               clang-format shellcheck
               dbus at-spi2-core python3-pyatspi python3-pytest procps)

# To build the portable Linux binary's static Qt (scripts/portable): the
# X client libraries its xcb plugin links (Debian's source lacks the
# bundled xcb-xinput), xkbcommon for the keyboard map and the compose key,
# fontconfig with FreeType for the system's fonts, D-Bus's and AT-SPI's
# headers for the accessibility bridge (libdbus itself is loaded at run
# time, and the bridge takes only AT-SPI's constants); Ninja and
# dpkg-dev to fetch and build the source, xz-utils for the archive,
# mmdebstrap for the check in a Debian system without Qt.
PORTABLE_PACKAGES=(ninja-build dpkg-dev pkg-config perl xz-utils mmdebstrap
                   libx11-dev libx11-xcb-dev libxcb1-dev libxcb-icccm4-dev libxcb-image0-dev
                   libxcb-keysyms1-dev libxcb-randr0-dev libxcb-render-util0-dev
                   libxcb-render0-dev libxcb-shape0-dev libxcb-shm0-dev libxcb-sync-dev
                   libxcb-util-dev libxcb-xfixes0-dev libxcb-xinerama0-dev libxcb-xinput-dev
                   libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev
                   libfontconfig-dev libfreetype-dev libdbus-1-dev libatspi2.0-dev)

# To compare two builds' packages and say what differs (the reproducibility
# check of the .deb and of the Windows zip): Debian's diffoscope, installed
# without what it recommends (some 400 packages of tools for formats the
# project does not make); what it needs for the .deb (ar, tar, ELF) comes
# with the compiler's binutils, and for the zip with the Windows build's
# unzip.
COMPARE_PACKAGES=(diffoscope-minimal)

# A mirror that serves an old snapshot may give a Release file whose
# Valid-Until date has passed. apt refuses it, rightly by default: a stale
# mirror would hold back security updates unseen. TINTBOX_ACCEPT_EXPIRED_RELEASE=1
# accepts it for one run (scripts/debian passes it into its chroot): these
# are the options that apt is given then.
APT_ACCEPT_EXPIRED=()
if [[ ${TINTBOX_ACCEPT_EXPIRED_RELEASE:-} == 1 ]]; then
    APT_ACCEPT_EXPIRED=(-o Acquire::Check-Valid-Until=false)
fi

# apt_fetch COMMAND...: runs a command that fetches the mirror's Release
# files (apt-get update, mmdebstrap); where it fails because apt refused one
# as expired, says so and what to do. Its messages in English, to be read.
apt_fetch() {
    local output status=0
    output=$(mktemp)
    LC_ALL=C "$@" 2>&1 | tee "$output" || status=$?
    if ((status)) && grep -q '^E: Release file for .* is expired' "$output"; then
        cat >&2 <<EOF
The mirror's Release file has expired: the date in its Valid-Until field has
passed (the mirror serves an old snapshot, or this clock is wrong; it says
$(date -u '+%Y-%m-%d %H:%M UTC')), and apt refuses such a file. To accept it for
this run only, run the same command again with TINTBOX_ACCEPT_EXPIRED_RELEASE=1
in its environment, e.g. TINTBOX_ACCEPT_EXPIRED_RELEASE=1 scripts/test --preset debian-testing
EOF
    fi
    rm -f "$output"
    return "$status"
}

# ensure_packages [--no-install-recommends] PACKAGE...: installs those not
# installed (with the option, without the packages they recommend). Without
# root it prints the one command to run and stops with exit code 1.
ensure_packages() {
    local options=() missing=() p
    if [[ ${1:-} == --no-install-recommends ]]; then
        options=("$1")
        shift
    fi
    for p in "$@"; do
        dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${options[*]}${options[*]:+ }${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Another apt run on the machine holds the lock for a while: wait for it.
    local apt_get=(apt-get -q -o DPkg::Lock::Timeout=900)
    apt_fetch "${apt_get[@]}" "${APT_ACCEPT_EXPIRED[@]}" update </dev/null
    "${apt_get[@]}" install -y "${options[@]}" "${missing[@]}" </dev/null
}

# ensure_locale NAME: makes sure a locale (e.g. de_DE.UTF-8) is generated
# and stays so: enabled in /etc/locale.gen, the list from which Debian's
# locale-gen builds every locale again when the locales package is upgraded
# (a locale made with localedef alone is dropped then).
ensure_locale() {
    local name=$1 short=${1%%.*} line="$1 ${1#*.}" conf=/etc/locale.gen
    if grep -qx "$line" "$conf" 2>/dev/null && locale -a 2>/dev/null | grep -qix "${short}.utf8"; then
        return 0
    fi
    if [[ $(id -u) -ne 0 ]]; then
        echo "Missing locale $name. Generate it with:" >&2
        echo "  echo '$line' | sudo tee -a $conf && sudo locale-gen" >&2
        exit 1
    fi
    # Enabled as dpkg-reconfigure locales does it: the line uncommented (or
    # added where the file lacks it).
    [[ -e $conf ]] && sed -i "s/^# *$line\$/$line/" "$conf"
    grep -qx "$line" "$conf" 2>/dev/null || echo "$line" >>"$conf"
    locale-gen
}

# mirror_of PATTERN: the machine's Debian mirror, as apt knows it: the site
# that serves the release whose suite matches PATTERN (^bookworm$ for this
# release, ^bookworm-security$ for its security updates).
mirror_of() {
    # shellcheck disable=SC2016 # $(RELEASE) and $(SITE) are apt's fields
    apt-get indextargets --format '$(RELEASE) $(SITE)' 'Origin: Debian' 2>/dev/null |
        awk -v want="$1" '$1 ~ want { print $2; exit }'
}

# The project's cache folder, shared by every build on the machine (the
# static Qts, the Debian chroots, the Qt source).
tintbox_cache() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/tintbox"; }

build_jobs() { nproc 2>/dev/null || echo 2; }
