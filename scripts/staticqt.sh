#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck disable=SC2034  # the leg's data is read by the functions below
# The one owner of the static-Qt leg: the static Qt that the Windows build
# (scripts/windows) and the portable Linux build (scripts/portable) link,
# and the steps both legs take with it. The Qt is Debian's own qt6-base
# source, of the version of the host's Qt (whose moc, rcc and uic the
# Windows build runs), built once per machine and platform and cached.
#
# What is decided here and nowhere else:
#  - the Qt version: qt_version, the host's qt6-base-dev as dpkg has it;
#  - the options each platform's Qt is built with (QT_OPTION_TABLE), and
#    the stamp that tells a cached Qt built with them (qt_stamp_text);
#  - where that Qt is installed and built (qt_prefix, qt_build): under
#    $TINTBOX_QT_CACHE, else the project's cache folder (tintbox_cache,
#    scripts/packages.sh);
#  - the leg's steps (static_qt_leg): the Qt, the program by its CMake
#    preset with its check, the package with the reproducibility check,
#    the tests by the preset's workflow.
# What differs per platform is data: the tables below (the platform's name
# in the folder, the extra options of Qt's configure, the preset) and the
# few steps the calling script hands in.
#
# CMake asks this file rather than working anything out again: the
# toolchain files (cmake/StaticQt.cmake) run
#   scripts/staticqt.sh prefix PLATFORM
# which prints the install folder of PLATFORM's Qt. Run as a command it
# also answers "version" and "stamp PLATFORM". Sourced, it gives the
# functions; the caller sets root (the source tree) first.
#
# The Qt source is fetched with a private apt configuration under
# $cache/apt; the machine's own apt set-up is only read.

# The platforms: "windows" (cross-built with MinGW-w64) and "linux" (the
# portable build). Their name in the install folder, as messages say it,
# their CMake preset and the variable that names the Qt to the build (kept
# in the program's build folder's cache, where the reproducibility check
# finds it), and what Qt's configure is given beyond the options
# (not part of the stamp: the toolchain file's path is the machine's).
declare -A QT_FOLDER=([windows]=mingw [linux]=linux)
declare -A QT_TITLE=([windows]=Windows [linux]=Linux)
declare -A QT_PRESET=([windows]=windows [linux]=portable)
declare -A QT_VARIABLE=([windows]=TINTBOX_WINDOWS_QT [linux]=TINTBOX_PORTABLE_QT)
declare -A QT_CONFIGURE=([windows]="-DCMAKE_TOOLCHAIN_FILE=@root@/cmake/mingw-w64-x86_64.cmake" [linux]="")

# One option list for both platforms. Each entry is "PLATFORMS OPTION":
# "all", "windows" or "linux"; qt_options keeps the entries of one platform
# in this order. The order and text of the Windows entries are those its
# cached Qt was built with: the stamp compares them as text, and its hash
# names the install folder (qt_prefix), so a change here builds that Qt
# again in a folder of its own, some 35 minutes.
#
# Only what Tintbox uses: Core, Gui, Widgets and Test, with the platform
# plugin of each system and the offscreen one. Notes on the lines below:
#  - Debian's source lacks the bundled wintab headers: no tablet events;
#  - without OpenGL, dynamicgl must go too (the windows plugin's
#    software-GL check uses OpenGL classes under it); the xcb plugin
#    builds and runs without OpenGL (the forms are raster-painted);
#  - zstd is off in the target, so the host rcc is told --no-zstd
#    (CMakeLists.txt) when Tintbox's resources are compiled;
#  - direct2d stays on: the windows plugin uses the DirectWrite font
#    database whenever directwrite3 is on, and Gui builds that database only
#    with direct2d (without it, linking any program fails on
#    QWindowsDirectWriteFontDatabase);
#  - Linux: D-Bus is on for the accessibility bridge (AT-SPI), loaded at
#    run time (dbus_linked off), so that the binary starts where libdbus
#    is missing; the bridge is asked for by name, since Qt leaves it out
#    without a word where AT-SPI's headers are missing (it uses their
#    constants only, and links no libatspi); fontconfig finds the system's
#    fonts and needs the system FreeType (Qt allows it only with that one);
#    HarfBuzz stays bundled (the system one needs GLib); Debian's source
#    lacks the bundled xcb-xinput, so the system's is used; xkbcommon gives
#    the keyboard map and the compose input context. What a desktop
#    binary never uses is off: GLib, EGL, session management, the
#    framebuffer, eglfs, VNC and evdev back ends with their input
#    libraries, the GTK theme.
QT_OPTION_TABLE=(
    "all     -DCMAKE_BUILD_TYPE=Release"
    "all     -DBUILD_SHARED_LIBS=OFF"
    "all     -DQT_BUILD_EXAMPLES=OFF"
    "all     -DQT_BUILD_TESTS=OFF"
    "all     -DQT_BUILD_BENCHMARKS=OFF"
    "all     -DFEATURE_sql=OFF"
    "all     -DFEATURE_network=OFF"
    "windows -DFEATURE_dbus=OFF"
    "linux   -DFEATURE_dbus=ON"
    "linux   -DFEATURE_dbus_linked=OFF"
    "linux   -DFEATURE_accessibility_atspi_bridge=ON"
    "all     -DFEATURE_opengl=OFF"
    "all     -DINPUT_opengl=no"
    "windows -DFEATURE_dynamicgl=OFF"
    "all     -DFEATURE_vulkan=OFF"
    "all     -DFEATURE_printsupport=OFF"
    "all     -DFEATURE_concurrent=OFF"
    "all     -DFEATURE_xml=OFF"
    "all     -DFEATURE_icu=OFF"
    "all     -DFEATURE_zstd=OFF"
    "all     -DFEATURE_tabletevent=OFF"
    "all     -DFEATURE_jpeg=OFF"
    "all     -DFEATURE_gif=OFF"
    "all     -DFEATURE_ico=OFF"
    "all     -DFEATURE_system_zlib=OFF"
    "all     -DFEATURE_system_pcre2=OFF"
    "all     -DFEATURE_system_png=OFF"
    "windows -DFEATURE_system_freetype=OFF"
    "linux   -DFEATURE_system_freetype=ON"
    "linux   -DFEATURE_fontconfig=ON"
    "all     -DFEATURE_system_harfbuzz=OFF"
    "linux   -DFEATURE_xcb=ON"
    "linux   -DFEATURE_system_xcb_xinput=ON"
    "linux   -DFEATURE_xkbcommon=ON"
    "linux   -DFEATURE_glib=OFF"
    "linux   -DFEATURE_egl=OFF"
    "linux   -DFEATURE_xcb_sm=OFF"
    "linux   -DFEATURE_linuxfb=OFF"
    "linux   -DFEATURE_eglfs=OFF"
    "linux   -DFEATURE_vnc=OFF"
    "linux   -DFEATURE_libinput=OFF"
    "linux   -DFEATURE_evdev=OFF"
    "linux   -DFEATURE_tslib=OFF"
    "linux   -DFEATURE_mtdev=OFF"
    "linux   -DFEATURE_libudev=OFF"
    "linux   -DFEATURE_gtk3=OFF"
    # Parts of Gui and Widgets no window of Tintbox uses (about a tenth of
    # the build).
    "all     -DFEATURE_pdf=OFF"
    "all     -DFEATURE_textodfwriter=OFF"
    "all     -DFEATURE_textmarkdownreader=OFF"
    "all     -DFEATURE_textmarkdownwriter=OFF"
    "all     -DFEATURE_undocommand=OFF"
    "all     -DFEATURE_undostack=OFF"
    "all     -DFEATURE_undogroup=OFF"
    "all     -DFEATURE_systemtrayicon=OFF"
    "all     -DFEATURE_graphicsview=OFF"
    "all     -DFEATURE_mdiarea=OFF"
    "all     -DFEATURE_calendarwidget=OFF"
    "all     -DFEATURE_datetimeedit=OFF"
    "all     -DFEATURE_lcdnumber=OFF"
    "all     -DFEATURE_dial=OFF"
    "all     -DFEATURE_fontcombobox=OFF"
    "all     -DFEATURE_fontdialog=OFF"
    "all     -DFEATURE_filedialog=OFF"
    "all     -DFEATURE_wizard=OFF"
    "all     -DFEATURE_splashscreen=OFF"
    "all     -DFEATURE_undoview=OFF"
    "all     -DFEATURE_keysequenceedit=OFF"
    "all     -DFEATURE_columnview=OFF"
    "all     -DFEATURE_commandlinkbutton=OFF"
    "all     -DFEATURE_datawidgetmapper=OFF"
    "all     -DFEATURE_errormessage=OFF"
    "all     -DFEATURE_toolbox=OFF"
    "all     -DFEATURE_syntaxhighlighter=OFF"
    # Nothing of the builder's folders in what Qt's objects carry into a
    # program: the compilers name the source "qtbase" and the build folder
    # "qtbase-build" (in __FILE__ and every other path they write; build_qt
    # puts the two folders in for @source@ and @build@), and the prefix is
    # found at run time (the program's own folder, in a static Qt), so
    # that qconfig.cpp holds no prefix.
    "all     -DCMAKE_C_FLAGS=-ffile-prefix-map=@source@=qtbase -ffile-prefix-map=@build@=qtbase-build"
    "all     -DCMAKE_CXX_FLAGS=-ffile-prefix-map=@source@=qtbase -ffile-prefix-map=@build@=qtbase-build"
    "all     -DFEATURE_relocatable=ON"
)

# qt_options PLATFORM: sets QT_OPTIONS to that platform's entries, in order.
qt_options() {
    local entry platforms
    QT_OPTIONS=()
    for entry in "${QT_OPTION_TABLE[@]}"; do
        platforms=${entry%% *}
        entry=${entry#"$platforms"}
        [[ $platforms == all || $platforms == "$1" ]] && QT_OPTIONS+=("${entry#"${entry%%[! ]*}"}")
    done
    return 0
}

# The host Qt's version (its moc, rcc and uic build for the static one):
# 6.4.2 on Debian 12, 6.8.2 on Debian 13.
qt_version() {
    dpkg-query -W -f='${Version}\n' qt6-base-dev | sed 's/[+~-].*//'
}

# qt_stamp_text PLATFORM: the text of the stamp that build_qt leaves beside
# an installed Qt: the source's version and the options, one a line.
qt_stamp_text() {
    qt_options "$1"
    printf '%s\n' "qt6-base $(qt_version)" "${QT_OPTIONS[@]}"
}

# The folder that holds the static Qts, their build folders and the source:
# $TINTBOX_QT_CACHE, else the project's cache folder.
qt_cache() {
    echo "${TINTBOX_QT_CACHE:-$(tintbox_cache)}"
}

# qt_prefix PLATFORM: where PLATFORM's Qt is installed: its version and
# platform in the name, and the start of its stamp's hash, so that a Qt
# built with other options goes to a folder of its own and never replaces
# one that another build is using.
qt_prefix() {
    local hash
    hash=$(qt_stamp_text "$1" | sha256sum)
    echo "$(qt_cache)/qt-$(qt_version)-${QT_FOLDER[$1]}-static-${hash:0:8}"
}

# qt_build PLATFORM: its build folder.
qt_build() {
    echo "$(qt_prefix "$1").build"
}

log() { printf '== %s\n' "$*"; }

# The machine's deb lines as deb-src lines for the same archives, suites and
# components, as apt itself reads its source files (one-line or deb822).
# The archives' keys are where apt looks by default (debian-archive-keyring
# puts them in /etc/apt/trusted.gpg.d).
source_lines() {
    # shellcheck disable=SC2016 # apt's own $(FIELD) placeholders
    apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' 'Target-Of: deb'
}

# Unpacks Debian's qt6-base source (the version the host tools are, when
# the archive still has it) under $cache/src and prints its folder.
fetch_qt_source() {
    local cache want dir
    cache=$(qt_cache)
    local apt=$cache/apt src=$cache/src
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$src"
    dir=$(find -H "$src" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" | head -n 1)
    if [[ -n $dir && -e $dir/.tintbox-unpacked ]]; then
        echo "$dir"
        return
    fi
    source_lines | sort -u >"$apt/sources.list"
    if ! grep -q . "$apt/sources.list"; then
        echo "no deb lines found in /etc/apt to derive a deb-src line from" >&2
        exit 1
    fi
    local opts=(-q -o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts=-
                -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache")
    # The private folders sit in the user's home, where apt's unprivileged
    # download user cannot write.
    [[ $(id -u) -ne 0 ]] || opts+=(-o APT::Sandbox::User=root)
    want=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
    rm -rf "$src"/qt6-base-* "$src"/qt6-base_*
    apt-get "${opts[@]}" update >&2
    # The exact version of the host tools first; the archive's newest
    # qt6-base when it no longer carries that one.
    if ! (cd "$src" && [[ -n $want ]] && apt-get "${opts[@]}" source "qt6-base=$want" >&2); then
        (cd "$src" && apt-get "${opts[@]}" source qt6-base >&2)
    fi
    dir=$(find -H "$src" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" | head -n 1)
    if [[ -z $dir ]]; then
        echo "the archive's qt6-base is not $QT_VERSION, the version the host tools are" >&2
        exit 1
    fi
    touch "$dir/.tintbox-unpacked"
    echo "$dir"
}

# build_qt PLATFORM: builds and installs PLATFORM's static Qt unless the
# cache holds one built with the same stamp. Times go to the install folder
# for the figures of docs/DEVELOPING.md. TINTBOX_QT_JOBS sets the build's jobs
# (the machine's cores by default).
build_qt() {
    local platform=$1 name=${QT_TITLE[$1]} prefix build stamp wanted
    prefix=$(qt_prefix "$platform")
    build=$(qt_build "$platform")
    stamp=$prefix/tintbox-options.txt
    wanted=$(qt_stamp_text "$platform")
    if [[ -e $stamp && $(<"$stamp") == "$wanted" ]]; then
        log "static Qt $QT_VERSION for $name: $prefix (cached)"
        return
    fi
    local source_dir configure=()
    qt_options "$platform"
    log "fetching Debian's qt6-base source"
    source_dir=$(fetch_qt_source)
    read -ra configure <<<"${QT_CONFIGURE[$platform]//@root@/$root}"
    local options=("${QT_OPTIONS[@]//@source@/$source_dir}")
    options=("${options[@]//@build@/$build}")
    log "configuring Qt for $name (log: $build.log)"
    rm -rf "$prefix"
    # A fresh configure each time the options change: CMake keeps a cached
    # value when its -D option is dropped, and the configure checks record
    # the toolchain file's path. The objects stay, and Ninja rebuilds only
    # those whose command changed.
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    mkdir -p "$build"
    local start=$SECONDS
    nice -n 19 cmake -G Ninja -S "$source_dir" -B "$build" \
        "${configure[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${options[@]}" >"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; exit 1; }
    local configured=$((SECONDS - start))
    log "building Qt (some 25 to 35 minutes on two cores, once per machine)"
    start=$SECONDS
    nice -n 19 cmake --build "$build" -j "${TINTBOX_QT_JOBS:-$(build_jobs)}" >>"$build.log" 2>&1 ||
        { tail -n 40 "$build.log" >&2; exit 1; }
    local built=$((SECONDS - start))
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; exit 1; }
    printf 'configure %d s\nbuild %d s\n' "$configured" "$built" >"$prefix/tintbox-times.txt"
    printf '%s\n' "$wanted" >"$stamp"
    log "Qt configured in ${configured} s, built in ${built} s, installed in $prefix"
}

# static_qt_leg PLATFORM UNTIL: the leg's steps, up to UNTIL ("qt", "package"
# or "all"), each in its place:
#   the packages (LEG_PACKAGES, set by the caller) and the German locale the
#   reproducibility check varies;
#   the Qt (build_qt);
#   the program by PLATFORM's preset, into build/PRESET, checked by
#   leg_check_program BUILD-DIR (the caller's);
#   its package by cpack, then made again by a second build
#   elsewhere with the Qt at another path
#   (tests/packaging/check_reproducible.sh), then handed to leg_packaged
#   PACKAGE (the caller's: what else is made of it and checked);
#   the tests by the PRESET-tests workflow preset (whose toolchain file
#   finds the same Qt by asking this file).
static_qt_leg() {
    local platform=$1 until=$2 preset=${QT_PRESET[$1]} start
    ensure_packages "${LEG_PACKAGES[@]}"
    ensure_packages --no-install-recommends "${COMPARE_PACKAGES[@]}"
    ensure_locale de_DE.UTF-8
    QT_VERSION=$(qt_version)
    build_qt "$platform"
    [[ $until == qt ]] && return 0

    cd "$root"
    log "building the program (build/$preset)"
    start=$SECONDS
    cmake --preset "$preset" -D"${QT_VARIABLE[$platform]}:PATH=$(qt_prefix "$platform")" >/dev/null
    cmake --build --preset "$preset" -j "$(build_jobs)"
    log "the program built in $((SECONDS - start)) s"
    leg_check_program "build/$preset"
    (cd "build/$preset" && cpack >/dev/null)
    local package
    package=$(find "build/$preset" -maxdepth 1 -name 'tintbox-*' \( -name '*.zip' -o -name '*.tar.xz' \))
    log "the package: $package ($(du -k "$package" | cut -f1) KiB)"
    # The same bytes from a second build of the program elsewhere, as anyone
    # who builds this commit again gets them.
    log "the package again from a second build (tests/packaging/check_reproducible.sh)"
    bash tests/packaging/check_reproducible.sh "build/$preset" "$root"
    leg_packaged "$package"
    [[ $until == package ]] && return 0

    log "building the tests (build/$preset-tests) and running them"
    # A workflow takes no -j: CMake and CTest read these instead.
    CMAKE_BUILD_PARALLEL_LEVEL=$(build_jobs) CTEST_PARALLEL_LEVEL=$(build_jobs) \
        cmake --workflow --preset "$preset-tests"
}

# As a command: what CMake and the developer ask.
if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -euo pipefail
    # shellcheck source-path=SCRIPTDIR source=packages.sh
    source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
    case ${1:-}/${2:-} in
        prefix/windows | prefix/linux) qt_prefix "$2" ;;
        stamp/windows | stamp/linux) qt_stamp_text "$2" ;;
        version/) qt_version ;;
        *) echo "usage: scripts/staticqt.sh prefix|stamp windows|linux, or version" >&2; exit 2 ;;
    esac
fi
