# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the package checks. make_package BUILD-DIR GENERATOR OUT-DIR:
# the package of BUILD-DIR made by cpack into OUT-DIR (with its scratch
# files). cpack first runs the build's preinstall step in BUILD-DIR, which
# two checks at once could trip over: they take turns there, and only there.
make_package() {
    (cd "$1" && flock .cpack.lock cpack -G "$2" -B "$3")
}
