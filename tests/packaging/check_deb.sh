#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_deb.sh BUILD-DIR SOURCE-DIR: builds the Debian package with CPack
# into a scratch folder and checks what it holds: the program, the desktop
# entry and metainfo (both valid), the icon at every hicolor size, and
# dependencies found by dpkg-shlibdeps (Qt's widgets library among them)
# and Qt's platform plugins, which it cannot find.
set -euo pipefail
BUILD=$1
SOURCE=$2
OUT=$(mktemp -d /tmp/tintbox-deb.XXXXXX)
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$SOURCE/packaging/tintbox.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$SOURCE/packaging/org.tintbox.Tintbox.metainfo.xml" \
    || fail "metainfo invalid"

(cd "$BUILD" && cpack -G DEB -B "$OUT" >"$OUT/cpack.log" 2>&1) || { cat "$OUT/cpack.log"; fail "cpack"; }
DEB=$(find "$OUT" -maxdepth 1 -name 'tintbox_*.deb' | head -n 1)
[[ -n $DEB ]] || fail "no .deb in $OUT"
echo "built $(basename "$DEB")"

CONTENTS=$(dpkg-deb -c "$DEB" | awk '{print $6}')
expect=(./usr/bin/tintbox ./usr/share/applications/tintbox.desktop
        ./usr/share/metainfo/org.tintbox.Tintbox.metainfo.xml)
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

# The unpacked tree: the program runs its own files and the icon sizes are
# what their folders say.
dpkg-deb -x "$DEB" "$OUT/root"
[[ -x $OUT/root/usr/bin/tintbox ]] || fail "program not executable"
for size in 16 32 256; do
    head=$(od -An -tx1 -j16 -N8 "$OUT/root/usr/share/icons/hicolor/${size}x${size}/apps/tintbox.png" | tr -d ' \n')
    [[ $head == $(printf '%08x%08x' "$size" "$size") ]] || fail "icon ${size}x${size} is not that size"
done
echo "PASS"
