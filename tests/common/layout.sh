# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Where the controls of the program's windows are, for the scripts that
# click them from outside (the end-to-end tests, the pictures in docs/):
# read from the table that the build derives from the form definitions
# (cmake/FormLayout.cmake; ui/form-layout.txt in a build folder) and scaled
# by the forms' own rule (TForm::Scaled, platform/form.h). Sourced (bash),
# not run; LAYOUT is the table's path.
#
# These answer by the controls' object names. A script that runs with the
# accessibility bus (tests/e2e/e2e.sh) asks the running program itself where
# a control is, by its accessible name (tests/a11y/atspi_reader.py), and
# reads only the sizes here; the Wine run and docs/render.sh, which have no
# such bus, take the places here too (layout_centre).

LAYOUT=${LAYOUT:-}

# layout_scaled VALUE PPI: VALUE design pixels at PPI pixels per inch,
# rounded to nearest, halves away from zero.
layout_scaled() {
    local v=$1 ppi=$2
    if ((v >= 0)); then
        echo $(((v * ppi + 60) / 120))
    else
        echo $(((v * ppi - 60) / 120))
    fi
}

# layout_field KIND FORM NAME N: the Nth field of the table's line.
layout_field() {
    awk -v kind="$1" -v form="$2" -v name="$3" -v n="$4" \
        '$1 == kind && $2 == form && (kind == "form" || $3 == name) { print $n; found = 1; exit }
         END { if (!found) exit 1 }' "$LAYOUT" || {
        echo "no $1 $2 $3 in $LAYOUT" >&2
        return 1
    }
}

# layout_client FORM PPI: "WIDTH HEIGHT" of the form's client area at PPI.
layout_client() {
    echo "$(layout_scaled "$(layout_field form "$1" - 3)" "$2")" \
        "$(layout_scaled "$(layout_field form "$1" - 4)" "$2")"
}

# layout_ppi FORM WIDTH: the density at which the form's client area is
# WIDTH pixels wide; fails when no density gives that width.
layout_ppi() {
    local design ppi
    design=$(layout_field form "$1" - 3) || return 1
    ppi=$(((2 * $2 * 120 + design) / (2 * design)))
    [[ $(layout_scaled "$design" "$ppi") == "$2" ]] || {
        echo "a client area $2 wide is not $1 at any density" >&2
        return 1
    }
    echo "$ppi"
}

# layout_centre FORM CONTROL PPI: "X Y", the middle of the control in the
# form's client area at PPI (within a pixel of where the form puts it: each
# panel and the alignment round on their own).
layout_centre() {
    local x y w h
    x=$(layout_field control "$1" "$2" 4) || return 1
    y=$(layout_field control "$1" "$2" 5)
    w=$(layout_field control "$1" "$2" 6)
    h=$(layout_field control "$1" "$2" 7)
    echo $(($(layout_scaled "$x" "$3") + $(layout_scaled "$w" "$3") / 2)) \
        $(($(layout_scaled "$y" "$3") + $(layout_scaled "$h" "$3") / 2))
}
