# SPDX-License-Identifier: MIT
"""The one reader of the forms' layout table, which tintbox_form_layout
(app/formlayout.cpp) prints, for everything that drives the built program
from outside and clicks its controls by place: the scenario's launches
(tests/e2e/) and, through the command below, the shell scripts
(tests/common/layout.sh: docs/render.sh). Every place is in device pixels
at the density the table was made for; nothing here computes a place, it
only reads one.

As a command:

    layout.py TABLE density              DEVICE-PIXELS-PER-INCH
    layout.py TABLE client FORM          WIDTH HEIGHT of its client area
    layout.py TABLE place FORM           LEFT TOP, its frame's designed place
    layout.py TABLE centre FORM CONTROL  X Y, the control's middle in the
                                         form's client area

exit status 1 with the reason when the table has no such line.
"""

import sys


class Missing(Exception):
    """The table has no line for what was asked."""


class Layout:
    """The table at path, read once."""

    def __init__(self, path):
        self.path = path
        self.density = None
        self._forms = {}
        self._controls = {}
        with open(path, encoding="utf-8") as table:
            for line in table:
                fields = line.split()
                if not fields:
                    continue
                if fields[0] == "density":
                    self.density = int(fields[1])
                elif fields[0] == "form":
                    self._forms[fields[1]] = tuple(int(value) for value in fields[2:])
                elif fields[0] == "control":
                    self._controls[fields[1], fields[2]] = tuple(int(value) for value in fields[3:7])

    def _form(self, form):
        if form not in self._forms:
            raise Missing("no form %s in %s" % (form, self.path))
        return self._forms[form]

    def client(self, form):
        """(width, height) of the form's client area."""
        return self._form(form)[0:2]

    def place(self, form):
        """(left, top): where the form's frame is designed to open on the
        screen."""
        values = self._form(form)
        if len(values) < 4:
            raise Missing("no designed place of %s in %s" % (form, self.path))
        return values[2:4]

    def control(self, form, name):
        """(x, y, width, height) of the control in the form's client area."""
        if (form, name) not in self._controls:
            raise Missing("no control %s of %s in %s" % (name, form, self.path))
        return self._controls[form, name]

    def centre(self, form, name):
        """(x, y): the middle of the control in the form's client area."""
        x, y, width, height = self.control(form, name)
        return x + width // 2, y + height // 2


def main(arguments):
    queries = {"density": 0, "client": 1, "place": 1, "centre": 2}
    if len(arguments) < 2 or queries.get(arguments[1]) != len(arguments) - 2:
        print("usage: layout.py TABLE density | client FORM | place FORM | centre FORM CONTROL",
              file=sys.stderr)
        return 2
    try:
        layout = Layout(arguments[0])
        if arguments[1] == "density":
            answer = [layout.density]
        else:
            answer = getattr(layout, arguments[1])(*arguments[2:])
    except (OSError, Missing) as failure:
        print("layout.py: %s" % failure, file=sys.stderr)
        return 1
    print(*answer)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
