# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Where the program's windows open and where their controls are, for the
# scripts that click them from outside (the end-to-end tests, the pictures
# in docs/):
# read from the table that tintbox_form_layout (app/formlayout.cpp) prints,
# in device pixels at the density it was made for; nothing here computes a
# place. Sourced (bash), not run; LAYOUT is the table's path.
#
# These answer by the controls' object names. A script that runs with the
# accessibility bus (tests/e2e/e2e.sh) asks the running program itself where
# a control is, by its accessible name (tests/a11y/atspi_reader.py), and
# reads only the sizes here; the Wine run and docs/render.sh, which have no
# such bus, take the places here too (layout_centre).

LAYOUT=${LAYOUT:-}

# layout_field KIND FORM NAME N: the Nth field of the table's line.
layout_field() {
    awk -v kind="$1" -v form="$2" -v name="$3" -v n="$4" \
        '$1 == kind && (kind == "density" || $2 == form) && (kind != "control" || $3 == name) {
             print $n; found = 1; exit
         }
         END { if (!found) exit 1 }' "$LAYOUT" || {
        echo "no $1 $2 $3 in $LAYOUT" >&2
        return 1
    }
}

# layout_density: the table's density, in device pixels per inch.
layout_density() {
    layout_field density - - 2
}

# layout_client FORM: "WIDTH HEIGHT" of the form's client area.
layout_client() {
    local w h
    w=$(layout_field form "$1" - 3) || return 1
    h=$(layout_field form "$1" - 4)
    echo "$w $h"
}

# layout_place FORM: "LEFT TOP", the screen place of the window frame's
# top-left corner where the form opens first (its design place).
layout_place() {
    local left top
    left=$(layout_field form "$1" - 5) || return 1
    top=$(layout_field form "$1" - 6)
    echo "$left $top"
}

# layout_centre FORM CONTROL: "X Y", the middle of the control in the
# form's client area.
layout_centre() {
    local x y w h
    x=$(layout_field control "$1" "$2" 4) || return 1
    y=$(layout_field control "$1" "$2" 5)
    w=$(layout_field control "$1" "$2" 6)
    h=$(layout_field control "$1" "$2" 7)
    echo $((x + w / 2)) $((y + h / 2))
}
