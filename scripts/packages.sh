# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034  # the lists are for the scripts that source this file
# Shared by the run and test commands: the Debian packages each needs, and
# the step that installs the missing ones. Sourced, not run.

# To build and run the program.
RUN_PACKAGES=(cmake make g++ qt6-base-dev qt6-qpa-plugins libxcb1-dev fonts-dejavu-core)

# To build it and run every test: the oracle (MPFR), a decimal-comma locale,
# a real X server with a window manager and the tools that drive it, clang
# with its libFuzzer runtime for the model's fuzz run, and the tools that
# build and check the desktop package (lintian is Debian's package checker),
# and clang-format and shellcheck for the code's style.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libmpfr-dev libgmp-dev locales
               xvfb xauth openbox xdotool xclip x11-utils
               clang libclang-rt-14-dev
               x11-apps desktop-file-utils appstream dpkg-dev lintian
               clang-format shellcheck
               dbus at-spi2-core python3-pyatspi procps orca)

# ensure_packages PACKAGE...: installs those not installed. Without root it
# prints the one command to run and stops with exit code 1.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q </dev/null
    apt-get install -y -q "${missing[@]}" </dev/null
}

# ensure_locale NAME: generates a locale (e.g. de_DE.UTF-8) that is missing.
ensure_locale() {
    local name=$1 short=${1%%.*}
    locale -a 2>/dev/null | grep -qix "${short}.utf8" && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "Missing locale $name. Generate it with:" >&2
        echo "  sudo localedef -i $short -c -f UTF-8 $name" >&2
        exit 1
    fi
    localedef -i "$short" -c -f UTF-8 "$name"
}

build_jobs() { nproc 2>/dev/null || echo 2; }
