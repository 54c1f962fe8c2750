#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_exe.sh EXE [BUILD-DIR]: checks tintbox.exe as Windows sees it: a
# 64-bit GUI-subsystem program that imports Windows' own DLLs only (no Qt,
# libstdc++, libgcc or winpthread DLL: it is linked statically), with the
# project's icon, a version resource of the project's version and a
# manifest asking for per-monitor DPI awareness v2 and common controls 6.
# With BUILD-DIR, also the zip CPack makes there: tintbox.exe (stripped),
# the README and the licence, nothing else, and no folder of the builder
# in any of it (check_paths.sh). Needs binutils-mingw-w64
# (objdump, strip) and icoutils (wrestool). scripts/windows runs it on the
# release build too.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=cpack.sh
source "$HERE/cpack.sh"
EXE=$1
BUILD=${2:-}
VERSION=1.1
fail() { echo "FAIL: $*" >&2; exit 1; }

# The DLLs Windows itself provides.
SYSTEM_DLLS='^(advapi32|authz|bcrypt|comctl32|comdlg32|d3d9|d3d11|d3d12|d3dcompiler_47|dcomp'
SYSTEM_DLLS+='|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|mpr|msvcrt|netapi32|ntdll|ole32|oleaut32'
SYSTEM_DLLS+='|setupapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|wtsapi32|ws2_32'
SYSTEM_DLLS+='|api-ms-win-.*)\.dll$'

HEADERS=$(x86_64-w64-mingw32-objdump -p "$EXE")
grep -q '^Subsystem[[:space:]]*00000002' <<<"$HEADERS" || fail "not a GUI-subsystem program"
grep -q '^Magic[[:space:]]*020b' <<<"$HEADERS" || fail "not a 64-bit (PE32+) program"
DLLS=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$HEADERS")
echo "imports: $(tr '\n' ' ' <<<"$DLLS")"
FOREIGN=$(tr '[:upper:]' '[:lower:]' <<<"$DLLS" | grep -Ev "$SYSTEM_DLLS" || true)
[[ -z $FOREIGN ]] || fail "needs DLLs that Windows does not have: $FOREIGN"

RESOURCES=$(wrestool -l "$EXE")
grep -q 'type=group_icon' <<<"$RESOURCES" || fail "no icon"
[[ $(grep -c 'type=icon ' <<<"$RESOURCES") -ge 5 ]] || fail "the icon lacks sizes: $RESOURCES"
wrestool -x --raw --type=16 "$EXE" | strings -el | grep -qx "$VERSION.0.0" || fail "no version $VERSION.0.0"
MANIFEST=$(wrestool -x --raw --type=24 "$EXE")
grep -q '<dpiAwareness[^>]*>PerMonitorV2<' <<<"$MANIFEST" || fail "manifest: no per-monitor DPI awareness v2"
grep -q 'Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$MANIFEST" \
    || fail "manifest: no common controls 6"
echo "tintbox.exe: GUI, static, icon, version $VERSION, manifest"

if [[ -n $BUILD ]]; then
    OUT=$(mktemp -d /tmp/tintbox-zip.XXXXXX)
    trap 'rm -rf "$OUT"' EXIT
    make_package "$BUILD" ZIP "$OUT" >"$OUT/cpack.log" 2>&1 || { cat "$OUT/cpack.log"; fail "cpack"; }
    ZIP=$OUT/tintbox-$VERSION-windows-x86_64.zip
    [[ -f $ZIP ]] || fail "no $(basename "$ZIP")"
    LISTED=$(unzip -Z1 "$ZIP" | grep -v '/$' | sort)
    WANTED=$(printf "tintbox-$VERSION-windows-x86_64/%s\n" LICENSE README.md tintbox.exe | sort)
    [[ $LISTED == "$WANTED" ]] || fail "the zip holds: $LISTED"
    unzip -q "$ZIP" -d "$OUT/unzipped"
    x86_64-w64-mingw32-objdump -f "$OUT/unzipped/tintbox-$VERSION-windows-x86_64/tintbox.exe" | grep -q 'HAS_SYMS' \
        && fail "tintbox.exe in the zip is not stripped"
    bash "$HERE/check_paths.sh" "$ZIP"
    echo "$(basename "$ZIP"): $(du -k "$ZIP" | cut -f1) KiB, tintbox.exe stripped, README and licence"
fi
echo "PASS"
