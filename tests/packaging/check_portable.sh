#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_portable.sh BUILD-DIR: the portable build's archive, made by cpack
# from BUILD-DIR, as a user of any distribution gets it: one folder named
# as the archive, holding the program, the licence, the README, the manual
# page, the desktop entry and the icons; the program a stripped x86-64
# executable that needs of the system only glibc (no newer than the oldest
# the README promises) and the X client, keyboard-map and font libraries,
# and neither Qt nor the C++ runtime (both linked in) nor libdbus (loaded
# when present); and no folder of the builder in any of it.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=cpack.sh
source "$HERE/cpack.sh"
BUILD=$(cd "$1" && pwd)
OUT=$(mktemp -d /tmp/tintbox-portable.XXXXXX)
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The oldest glibc the program runs on: Ubuntu 22.04's, the oldest of the
# common desktop releases still supported.
OLDEST_GLIBC=2.35

make_package "$BUILD" TXZ "$OUT" >"$OUT/cpack.log" 2>&1 || { cat "$OUT/cpack.log"; fail "cpack"; }
archive=$(find "$OUT" -maxdepth 1 -name 'tintbox-*-linux-x86_64.tar.xz')
[[ -n $archive ]] || fail "no tintbox-*-linux-x86_64.tar.xz"
top=$(basename "$archive" .tar.xz)

expected=("$top/" "$top/LICENSE" "$top/README.md" "$top/tintbox" "$top/tintbox.1" "$top/tintbox.desktop")
for size in 16 22 24 32 48 64 128 256; do
    expected+=("$top/icons/hicolor/${size}x${size}/apps/tintbox.png")
done
listed=$(tar -tJf "$archive" | grep -v '/$' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | grep -v '/$' | sort)
[[ $listed == "$wanted" ]] || fail "the archive holds:"$'\n'"$listed"$'\n'"and should hold:"$'\n'"$wanted"
tar -tJf "$archive" | grep -qv "^$top/" && fail "a member outside $top/"

tar -xJf "$archive" -C "$OUT"
program=$OUT/$top/tintbox
[[ -x $program ]] || fail "the program is not executable"
readelf -h "$program" | grep -q 'Machine:.*X86-64' || fail "not an x86-64 program"
readelf -S "$program" | grep -q '\.symtab' && fail "the program is not stripped"

# What it links: its NEEDED entries, each allowed by a pattern.
allowed='^(libc|libm|libpthread|libdl|librt|ld-linux-x86-64)\.so|^libX11(-xcb)?\.so|^libxcb(-[a-z0-9-]+)?\.so|^libxkbcommon(-x11)?\.so|^libfontconfig\.so|^libfreetype\.so'
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "links: $(echo "$needed" | tr '\n' ' ')"
while IFS= read -r lib; do
    [[ $lib =~ $allowed ]] || fail "links $lib, which a desktop without Qt may lack"
done <<<"$needed"

# The newest glibc symbol version it needs.
newest=$(objdump -T "$program" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n 1)
echo "needs glibc $newest or newer"
[[ $(printf '%s\n' "$newest" "$OLDEST_GLIBC" | sort -V | tail -n 1) == "$OLDEST_GLIBC" ]] ||
    fail "needs glibc $newest, newer than $OLDEST_GLIBC"

"$program" --version | grep -q '^tintbox ' || fail "--version"
# Nothing in it names a folder of the machine that built it (the static
# Qt's among them).
bash "$HERE/check_paths.sh" "$archive"
echo "$(basename "$archive"): $(du -k "$archive" | cut -f1) KiB, the program $(du -k "$program" | cut -f1) KiB"
echo "PASS"
