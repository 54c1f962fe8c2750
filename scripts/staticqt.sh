# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154  # cache, qt_prefix and qt_build are the caller's
# The static Qt that the Windows build (scripts/windows) and the portable
# Linux build (scripts/portable) link: Debian's own qt6-base source, the
# version of the host's Qt, built once per machine and platform and cached
# in ~/.cache/tintbox. Sourced, not run; the caller sets
#   cache       the cache folder
#   QT_VERSION  the host Qt's version (qt_version prints it)
#   qt_prefix   where the Qt is installed (qt_prefix PLATFORM prints it)
#   qt_build    its build folder
# and calls qt_options PLATFORM, then build_qt PLATFORM [CMAKE OPTION...].
#
# The Qt source is fetched with a private apt configuration under
# $cache/apt; the machine's own apt set-up is only read.

# One option list for both platforms. Each entry is "PLATFORMS OPTION":
# "all", "windows" or "linux"; qt_options keeps the entries of one platform
# in this order. The order and text of the Windows entries are those its
# cached Qt was built with (the stamp compares them as text: a change here
# rebuilds that Qt, some 35 minutes).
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
)

# qt_options PLATFORM: sets QT_OPTIONS to that platform's entries, in order.
qt_options() {
    local entry platforms
    QT_OPTIONS=()
    for entry in "${QT_OPTION_TABLE[@]}"; do
        platforms=${entry%% *}
        [[ $platforms == all || $platforms == "$1" ]] && QT_OPTIONS+=("${entry##* }")
    done
    return 0
}

# The host Qt's version (its moc, rcc and uic build for the static one):
# 6.4.2 on Debian 12, 6.8.2 on Debian 13.
qt_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//'
}

# The text of the stamp that build_qt leaves beside an installed Qt: the
# source's version and the options, one a line.
qt_stamp_text() {
    printf '%s\n' "qt6-base $QT_VERSION" "${QT_OPTIONS[@]}"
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
    local apt=$cache/apt src=$cache/src want dir
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$src"
    dir=$(find "$src" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" | head -n 1)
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
    dir=$(find "$src" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" | head -n 1)
    if [[ -z $dir ]]; then
        echo "the archive's qt6-base is not $QT_VERSION, the version the host tools are" >&2
        exit 1
    fi
    touch "$dir/.tintbox-unpacked"
    echo "$dir"
}

# build_qt NAME [CMAKE OPTION...]: builds and installs the static Qt with
# QT_OPTIONS (and the extra options, a toolchain file say, which are not
# part of the stamp) unless the cache holds one built with the same ones.
# NAME is the platform as the messages say it. Times go to the stamp folder
# for the figures of docs/DEVELOPING.md. TINTBOX_QT_JOBS sets the build's
# jobs (the machine's cores by default).
build_qt() {
    local name=$1 stamp=$qt_prefix/tintbox-options.txt wanted
    shift
    wanted=$(qt_stamp_text)
    if [[ -e $stamp && $(<"$stamp") == "$wanted" ]]; then
        log "static Qt $QT_VERSION for $name: $qt_prefix (cached)"
        return
    fi
    local source_dir
    log "fetching Debian's qt6-base source"
    source_dir=$(fetch_qt_source)
    log "configuring Qt for $name (log: $qt_build.log)"
    rm -rf "$qt_prefix"
    # A fresh configure each time the options change: CMake keeps a cached
    # value when its -D option is dropped, and the configure checks record
    # the toolchain file's path. The objects stay, and Ninja rebuilds only
    # those whose command changed.
    rm -rf "$qt_build/CMakeCache.txt" "$qt_build/CMakeFiles"
    mkdir -p "$qt_build"
    local start=$SECONDS
    nice -n 19 cmake -G Ninja -S "$source_dir" -B "$qt_build" \
        "$@" -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        "${QT_OPTIONS[@]}" >"$qt_build.log" 2>&1 || { tail -n 40 "$qt_build.log" >&2; exit 1; }
    local configured=$((SECONDS - start))
    log "building Qt (some 25 to 35 minutes on two cores, once per machine)"
    start=$SECONDS
    nice -n 19 cmake --build "$qt_build" -j "${TINTBOX_QT_JOBS:-$(build_jobs)}" >>"$qt_build.log" 2>&1 ||
        { tail -n 40 "$qt_build.log" >&2; exit 1; }
    local built=$((SECONDS - start))
    cmake --install "$qt_build" >>"$qt_build.log" 2>&1 || { tail -n 40 "$qt_build.log" >&2; exit 1; }
    printf 'configure %d s\nbuild %d s\n' "$configured" "$built" >"$qt_prefix/tintbox-times.txt"
    printf '%s\n' "$wanted" >"$stamp"
    log "Qt configured in ${configured} s, built in ${built} s, installed in $qt_prefix"
}
