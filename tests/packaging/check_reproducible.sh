#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_reproducible.sh BUILD-DIR SOURCE-DIR: the package BUILD-DIR makes
# (the .deb; the zip in a Windows build, the .tar.xz in the portable one)
# comes out byte for byte the same from a second build of the same sources
# that differs in what Debian's reprotest varies: the sources copied to
# another folder, with new file times as a fresh checkout has them; the
# build folder elsewhere, not inside the sources; another umask, time zone
# and locale; a later clock; and a static Qt (the Windows or the portable
# build's) copied to another folder, so that nothing of the program may
# depend on where the builder keeps that Qt.
# The second build makes only the program and what is packaged, with the
# first one's settings. Neither sets SOURCE_DATE_EPOCH: the packaging
# finds it, so both must find the same. When the two differ, diffoscope
# (Debian's) shows what differs, and the second build stays in
# /tmp/tintbox-repro.* for a closer look.
#
# A sanitizer build writes its sources' paths into the program for its
# reports, as given and unmapped (GCC 12 and clang do so), so no build in
# another folder can match it; it is not a build anyone ships. There only
# the packaging is varied: the same build packaged again the second way.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=cpack.sh
source "$HERE/cpack.sh"
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
OUT=$(mktemp -d /tmp/tintbox-repro.XXXXXX)
keep=0
cleanup() { ((keep)) || rm -rf "$OUT"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset SOURCE_DATE_EPOCH

GENERATOR=$(sed -n 's/^set(CPACK_GENERATOR "\(.*\)")$/\1/p' "$BUILD/CPackConfig.cmake")
[[ $GENERATOR == DEB || $GENERATOR == ZIP || $GENERATOR == TXZ ]] ||
    fail "CPackConfig.cmake makes \"$GENERATOR\", not DEB, ZIP or TXZ"

# The first: the package of BUILD-DIR as it stands.
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 make_package "$BUILD" "$GENERATOR" "$OUT/first") >"$OUT/first.log" 2>&1 ||
    { cat "$OUT/first.log"; fail "cpack in $BUILD"; }

# The second way: umask 002, UTC+14 (as POSIX writes it, so that it needs
# no time zone data) and German.
locale=de_DE.UTF-8
locale -a 2>/dev/null | grep -qix 'de_DE.utf8' || locale=C.UTF-8
second() { (umask 002 && TZ='<+14>-14' LC_ALL=$locale "$@"); }

start=$SECONDS
if grep -qx 'TINTBOX_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt"; then
    echo "a sanitizer build: packaged again, not built again elsewhere"
    second make_package "$BUILD" "$GENERATOR" "$OUT/second" >"$OUT/second.log" 2>&1 ||
        { cat "$OUT/second.log"; fail "cpack in $BUILD"; }
else
    # Its settings: the first one's generator, build type, toolchain (in the
    # copy) and the project's own options, the tests off.
    copy=$OUT/elsewhere/sources/tintbox-copy
    settings=(-G "$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$BUILD/CMakeCache.txt")" -DTINTBOX_BUILD_TESTS=OFF)
    while IFS= read -r line; do
        name=${line%%:*} value=${line#*=}
        [[ $name == TINTBOX_BUILD_TESTS ]] && continue
        [[ $name == CMAKE_TOOLCHAIN_FILE ]] && value=${value/#$SOURCE/$copy}
        if [[ $name == TINTBOX_WINDOWS_QT || $name == TINTBOX_PORTABLE_QT ]]; then
            # Linked, not copied, where the file system allows: the same
            # files at another path, in no time.
            qt_copy=$OUT/elsewhere/qt/static
            mkdir -p "${qt_copy%/*}"
            cp -al "$value" "$qt_copy" 2>/dev/null || { rm -rf "$qt_copy" && cp -a "$value" "$qt_copy"; }
            value=$qt_copy
        fi
        settings+=("-D$name=$value")
    done < <(grep -E '^(TINTBOX_[A-Z_]+|CMAKE_BUILD_TYPE|CMAKE_TOOLCHAIN_FILE):(BOOL|STRING|PATH|FILEPATH|UNINITIALIZED)=' \
                  "$BUILD/CMakeCache.txt")
    # The sources as a fresh checkout of the same commit has them (git's own
    # folder referred to, as a second work tree does), in the second way.
    mkdir -p "$copy"
    tar -C "$SOURCE" --exclude=./build --exclude=./.git -cf - . | second tar -C "$copy" -xmf - --no-same-permissions
    if [[ $(git -C "$SOURCE" rev-parse --show-toplevel 2>/dev/null) == "$SOURCE" ]]; then
        echo "gitdir: $(git -C "$SOURCE" rev-parse --absolute-git-dir)" >"$copy/.git"
    fi
    if ! { second cmake -S "$copy" -B "$OUT/elsewhere/build" "${settings[@]}" &&
           second cmake --build "$OUT/elsewhere/build" -j "$(nproc)" &&
           second make_package "$OUT/elsewhere/build" "$GENERATOR" "$OUT/second"; } >"$OUT/second.log" 2>&1; then
        tail -n 40 "$OUT/second.log"
        fail "the second build"
    fi
fi
echo "second package: $((SECONDS - start)) s"

first=$(find "$OUT/first" -maxdepth 1 \( -name '*.deb' -o -name '*.zip' -o -name '*.tar.xz' \) | head -n 1)
[[ -n $first ]] || fail "no package in $OUT/first"
name=$(basename "$first")
[[ -f $OUT/second/$name ]] || fail "the second build made no $name"
grep -h 'SOURCE_DATE_EPOCH=' "$OUT/first.log" "$OUT/second.log" || true
if ! cmp -s "$first" "$OUT/second/$name"; then
    keep=1
    echo "$name differs between the two builds (kept in $OUT):"
    diffoscope --no-progress "$first" "$OUT/second/$name" || true
    fail "$name is not reproducible"
fi
echo "$name: identical ($(sha256sum "$first" | cut -d' ' -f1))"
echo "PASS"
