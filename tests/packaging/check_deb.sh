#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_deb.sh BUILD-DIR SOURCE-DIR: builds the Debian package with CPack
# into a scratch folder and checks what it holds: the program, stripped; the
# desktop entry and metainfo (both valid); the icon at every hicolor size;
# the manual page, the DEP-5 copyright file with the project's licence and
# the changelog, whose latest entry is the package's version; the contact
# the build was given; dependencies found by dpkg-shlibdeps (Qt's widgets
# library among them) and Qt's platform plugins, which it cannot find. Then
# lintian, Debian's package checker: any error or warning fails; and no
# folder of the builder in the package (check_paths.sh), but for a
# sanitizer build, whose program keeps its sources' paths for its reports
# and which nobody ships (check_reproducible.sh says more).
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=cpack.sh
source "$HERE/cpack.sh"
BUILD=$1
SOURCE=$2
OUT=$(mktemp -d /tmp/tintbox-deb.XXXXXX)
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$SOURCE/packaging/tintbox.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$SOURCE/packaging/org.tintbox.Tintbox.metainfo.xml" \
    || fail "metainfo invalid"

# Packaging builds nothing: cpack's preinstall step runs while the other
# tests start the build folder's programs, and relinking one of them then
# makes it fail to start.
if [[ -f $BUILD/Makefile ]] && grep -q '^preinstall: all' "$BUILD/Makefile"; then
    fail "cpack's preinstall step builds the whole tree"
fi

make_package "$BUILD" DEB "$OUT" >"$OUT/cpack.log" 2>&1 || { cat "$OUT/cpack.log"; fail "cpack"; }
DEB=$(find "$OUT" -maxdepth 1 -name 'tintbox_*.deb' | head -n 1)
[[ -n $DEB ]] || fail "no .deb in $OUT"
echo "built $(basename "$DEB")"

CONTENTS=$(dpkg-deb -c "$DEB" | awk '{print $6}')
expect=(./usr/bin/tintbox ./usr/share/applications/tintbox.desktop
        ./usr/share/metainfo/org.tintbox.Tintbox.metainfo.xml
        ./usr/share/man/man1/tintbox.1.gz
        ./usr/share/doc/tintbox/copyright ./usr/share/doc/tintbox/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do
    expect+=("./usr/share/icons/hicolor/${size}x${size}/apps/tintbox.png")
done
for path in "${expect[@]}"; do
    grep -qx -- "$path" <<<"$CONTENTS" || fail "the package lacks $path"
done
# Nothing of the tests or the helper tools goes in.
grep -E 'tst_|screenshot|render_icon' <<<"$CONTENTS" && fail "test files in the package"

INFO=$(dpkg-deb -I "$DEB")
grep -q '^ Package: tintbox$' <<<"$INFO" || fail "package name"
grep -q '^ Version: 1.1' <<<"$INFO" || fail "version"
DEPENDS=$(sed -n 's/^ Depends: //p' <<<"$INFO")
[[ $DEPENDS == *libqt6widgets6* && $DEPENDS == *libc6* && $DEPENDS == *qt6-qpa-plugins* ]] || fail "Depends is \"$DEPENDS\""
echo "Depends: $DEPENDS"
MAINTAINER=$(sed -n 's/^TINTBOX_PACKAGE_MAINTAINER:STRING=//p' "$BUILD/CMakeCache.txt")
grep -qxF " Maintainer: $MAINTAINER" <<<"$INFO" || fail "Maintainer is not \"$MAINTAINER\""

# The unpacked tree: the program runs its own files and the icon sizes are
# what their folders say.
dpkg-deb -x "$DEB" "$OUT/root"
[[ -x $OUT/root/usr/bin/tintbox ]] || fail "program not executable"
for size in 16 32 256; do
    head=$(od -An -tx1 -j16 -N8 "$OUT/root/usr/share/icons/hicolor/${size}x${size}/apps/tintbox.png" | tr -d ' \n')
    [[ $head == $(printf '%08x%08x' "$size" "$size") ]] || fail "icon ${size}x${size} is not that size"
done
ROOT=$OUT/root
readelf -S "$ROOT/usr/bin/tintbox" | grep -qE '\.(symtab|debug_info|comment) ' && fail "program not stripped"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.tintbox.Tintbox.metainfo.xml" \
    || fail "packaged metainfo invalid"

# The documents: the changelog's latest entry is this package, signed by its
# contact; the copyright file carries LICENSE's holder and terms word for word.
DOC=$ROOT/usr/share/doc/tintbox
VERSION=$(sed -n 's/^ Version: //p' <<<"$INFO")
gzip -dc "$DOC/changelog.gz" >"$OUT/changelog"
[[ $(dpkg-parsechangelog -l "$OUT/changelog" -S Version) == "$VERSION" ]] || fail "changelog is not at $VERSION"
[[ $(dpkg-parsechangelog -l "$OUT/changelog" -S Maintainer) == "$MAINTAINER" ]] || fail "changelog not signed by the contact"
grep -q '^License: Expat$' "$DOC/copyright" || fail "copyright names no Expat (MIT) licence"
holder=$(sed -n 's/^Copyright (c) //p' "$SOURCE/LICENSE")
grep -qxF "Copyright: $holder" "$DOC/copyright" || fail "copyright holder is not \"$holder\""
terms() { tr -s ' \n' ' ' | sed 's/ \. / /g; s/^ //; s/ $//'; }
sed -n '/^Permission is hereby granted/,$p' "$SOURCE/LICENSE" | terms >"$OUT/terms.want"
sed -n '/^ Permission is hereby granted/,$p' "$DOC/copyright" | terms >"$OUT/terms.got"
cmp -s "$OUT/terms.want" "$OUT/terms.got" || fail "copyright's licence text differs from LICENSE"
[[ $(gzip -dc "$ROOT/usr/share/man/man1/tintbox.1.gz") == "$(cat "$SOURCE/packaging/tintbox.1")" ]] \
    || fail "manual page is not packaging/tintbox.1"

# Debian's checker, informational tags shown too; errors and warnings fail.
lintian --display-info --fail-on error,warning "$DEB" || fail "lintian"
if grep -qx 'TINTBOX_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt"; then
    echo "a sanitizer build: its sources' paths are its reports', not checked"
else
    bash "$HERE/check_paths.sh" "$DEB"
fi
echo "PASS"
