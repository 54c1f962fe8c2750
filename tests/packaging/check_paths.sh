#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_paths.sh [--path FOLDER]... FILE...: no shipped file names a folder
# of the machine that built it. Each FILE (a .deb, a zip, a .tar.xz or
# .tar.gz, or a program) is opened as a user would open it, down to the
# compressed files inside (the manual page, the changelog) and the archive's
# own member names, and every byte of it searched for the builder's home,
# the project's cache folder (the static Qts, their sources and builds, the
# chroots), the folder of the static Qts when set apart (TINTBOX_QT_CACHE),
# this source tree (its build folders are inside it) and each --path
# FOLDER: any path of a file inside one of them (what a compiler or Qt's
# prefix leaves), where the folder starts the path ("$OUT/root/usr" names
# no home folder /root, and neither does the text "HOME=/root"). Fails
# with each file and the strings that name one.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../../scripts/packages.sh
source "$ROOT/scripts/packages.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

folders=("$HOME" "$(tintbox_cache)" "$ROOT")
[[ -n ${TINTBOX_QT_CACHE:-} ]] && folders+=("$TINTBOX_QT_CACHE")
while [[ ${1:-} == --path ]]; do
    folders+=("$2")
    shift 2
done
(($#)) || fail "usage: check_paths.sh [--path FOLDER]... FILE..."

# One Perl pattern: each folder, quoted, not preceded by what continues a
# path or a name, and followed by a slash and a name.
pattern=
for folder in "${folders[@]}"; do
    folder=${folder%/}
    [[ -n $folder ]] || continue
    pattern+="${pattern:+|}(?<![\\w.\$}/-])\\Q$folder\\E(?=/[\\w.])"
done

OUT=$(mktemp -d /tmp/tintbox-paths.XXXXXX)
trap 'rm -rf "$OUT"' EXIT

# unpack FILE DIR: what FILE holds, as files under DIR, with the member
# list beside them.
unpack() {
    mkdir -p "$2"
    case $1 in
        *.deb)
            dpkg-deb -x "$1" "$2/data"
            dpkg-deb -e "$1" "$2/control"
            dpkg-deb -c "$1" >"$2/members"
            ;;
        *.zip)
            unzip -q "$1" -d "$2/data"
            unzip -Z1 "$1" >"$2/members"
            ;;
        *.tar.xz | *.tar.gz)
            tar -xf "$1" -C "$2"
            tar -tvf "$1" >"$2/members"
            ;;
        *) cp "$1" "$2/" ;;
    esac
    # The compressed files inside, opened in place.
    find "$2" -type f -name '*.gz' -exec gzip -df {} +
}

found=0
n=0
for file in "$@"; do
    n=$((n + 1))
    unpack "$file" "$OUT/$n"
    while IFS= read -r -d '' hit; do
        found=1
        echo "$(basename "$file"): ${hit#"$OUT/$n/"}:"
        strings -a -n 4 "$hit" | grep -aP "$pattern" | sort -u | head -n 5 | sed 's/^/    /'
    done < <(grep -rlaPZ "$pattern" "$OUT/$n" || true)
done
((found == 0)) || fail "the files above name folders of this machine (${folders[*]})"
echo "PASS: no folder of this machine in $# files (${folders[*]})"
