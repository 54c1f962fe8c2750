# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Where the controls of the program's windows are, for the shell scripts
# that click them from outside (the pictures in docs/): the forms' layout
# table as its one reader, tests/common/layout.py, reads it. Sourced (bash),
# not run; LAYOUT is the table's path.

LAYOUT=${LAYOUT:-}
LAYOUT_READER=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/layout.py

# layout_centre FORM CONTROL: "X Y", the middle of the control in the
# form's client area.
layout_centre() { /usr/bin/python3 -B "$LAYOUT_READER" "$LAYOUT" centre "$1" "$2"; }
