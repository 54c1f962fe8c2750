# SPDX-License-Identifier: MIT
"""The scenario's adapter for the program built here and run on X (the
Debian-linked build, and the portable one on this machine): started as a
child process in the X session that tests/common/xsession_run.sh --atspi
gives the test, its controls clicked where the program says they are
through the session's accessibility bus (tests/a11y/atspi_reader.py), its
windows read through the window manager (xdesktop.py). The density and the
locale are the environment's (CTest's ENVIRONMENT): the windows' sizes
must be those of the layout table made at that density.

X11Launch is also the base of the launches whose windows are X windows
under openbox too (launch_bare, launch_wine's window-manager phase), which
override what differs: how the program starts, how a control is found
(by the layout table where no accessibility bus reaches the program), and
what their platform adds (check).
"""

import os
import subprocess
import sys

import xdesktop
from scenario import MAIN
from xdesktop import Failure, wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))


class X11Launch:
    name = "x11"
    # What the steps may use (scenario.py): the compose key on the Menu key,
    # the menu's places and its popup, the window manager's close box and
    # Alt+F4, the chooser's HTML field (Qt's chooser), another program's
    # window.
    can = {"compose", "menu-places", "menu-popup", "close-box", "alt+f4", "chooser-html", "other-program"}
    chooser_title = "Select Color"
    # The ways of closing the main window, each ending a run of its own.
    closing_ways = ("alt+f4", "close-box")
    # How the controls are found: "atspi" (asked of the running program) or
    # "table" (the layout table, from the window's client area).
    places = "atspi"

    def __init__(self, options, layout):
        self.program = options.program
        self.layout = layout
        self.shot = options.shot
        self.test_name = options.test_name
        self.seen = {}
        self.process = None
        self.main = None
        self.place = None
        self._others = []
        # The compose key on the Menu key, as a desktop's keyboard settings
        # put it there; without one in the map, xdotool binds Multi_key to
        # a spare key for a single press, and takes it back before the
        # program may have read it.
        subprocess.run(["setxkbmap", "-option", "compose:menu"], check=True)

    # ------------------------------------------------------------ the program

    def command(self):
        return [self.program]

    # Seconds until the main window is shown.
    start_deadline = xdesktop.DEADLINE

    def start(self):
        self.process = subprocess.Popen(self.command())

        def shown():
            if self.process.poll() is not None:
                raise Failure("the program ended with %d before its window showed" % self.process.returncode)
            return xdesktop.window(MAIN)

        self.main = wait_until(shown, "the main window", self.start_deadline)

    def pid(self):
        """The process id of the program's main window (_NET_WM_PID)."""
        return int(xdesktop.property_value(self.main, "_NET_WM_PID") or 0)

    def owns(self, window):
        return int(xdesktop.property_value(window, "_NET_WM_PID") or 0) == self.process.pid

    def exit_code(self):
        wait_until(lambda: self.process.poll() is not None, "the program to end")
        return self.process.returncode

    def close_main(self, way):
        if way == "alt+f4":
            self.key("alt+F4")
        else:
            self.close_box(self.main)

    def stop(self):
        """Ends what the run left running (after a failure)."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for other in self._others:
            other.stop()

    def failed(self):
        """A picture of the screen at the failure, in the working folder."""
        if self.shot:
            picture = os.path.abspath("e2e-failure-%s.png" % self.test_name)
            width, height = xdesktop.screen_size()
            subprocess.run([self.shot, picture, "0", "0", str(width), str(height)], check=False)
            print("screen at the failure: " + picture)

    def check(self, moment, **info):
        """What the platform adds at a moment of the scenario: "main" (the
        main window open), "dialog" (the dialog open), "chooser",
        "chooser closed" (the dialog active again), "result" (the result
        box open), "dialog on top"
        (the dialog open while the main window is on top), "off top" (on
        top turned off, and again with the dialog open), "task-bar
        dialog", "task-bar main", "end" (before the end), "ended". On X:
        the dialog no transient of the main window, which would tie its
        stacking to the main window's."""
        if moment == "dialog on top":
            assert xdesktop.transient_for(info["dialog"]) != self.main, \
                "the dialog is a transient of the main window"

    # ------------------------------------------------------------ windows

    def window(self, title):
        return xdesktop.window(title)

    def wait_window(self, title):
        return wait_until(lambda: self.window(title), "a window %r" % title)

    def wait_gone(self, window):
        wait_until(lambda: not xdesktop.shown(window), "window %s to close" % window)

    def wait_active(self, window):
        wait_until(lambda: xdesktop.active() == window, "window %s to become active" % window)

    def activate(self, window):
        xdesktop.activate(window)
        self.wait_active(window)

    def raise_window(self, window):
        subprocess.run(["xdotool", "windowraise", str(window)], check=True)

    def frame(self, window):
        return xdesktop.frame(window)

    def client(self, window):
        return xdesktop.client(window)

    def place_slack(self, _form):
        """How far (dx, dy) the frame may lie from the designed place: ((low
        x, high x), (low y, high y)). On X, not at all."""
        return (0, 0), (0, 0)

    def on_top(self, window):
        return xdesktop.has_above(window)

    def stacked_above(self, upper, lower):
        return xdesktop.stacked_above(upper, lower)

    def other_program(self):
        if not self._others:
            self._others.append(xdesktop.OtherProgram())
        return self._others[0].window

    def popup(self):
        return xdesktop.popup_of(self.pid(), {self.main})

    # ------------------------------------------------------------ input

    key = staticmethod(xdesktop.key)
    clipboard = staticmethod(xdesktop.clipboard)

    def close_box(self, window):
        xdesktop.close_box(window)

    def click(self, title, name, form, control):
        """A left click in the middle of the control (its accessible name,
        its form and object name in the layout table) of the shown window
        title."""
        if self.places == "table":
            xdesktop.click_at(*self.table_point(self.client(self.wait_window(title)), form, control))
            return
        self._atspi_click(title, "button", name)

    def table_point(self, client, form, control):
        """Where the layout table puts the middle of control, given the
        client area (x, y, width, height) of its window: the form's client
        area is the bottom of it (the main window's menu bar lies above)."""
        x, y, _, height = client
        centre_x, centre_y = self.layout.centre(form, control)
        return x + centre_x, y + height - self.layout.client(form)[1] + centre_y

    def click_menu(self, name):
        """Opens Edit with the mouse and clicks its item name."""
        self.wait_active(self.main)
        self._atspi_click(MAIN, "menu-item", "Edit")
        menu = wait_until(self.popup, "the Edit menu to open")
        self._atspi_click(MAIN, "menu-item", name)
        self.wait_gone(menu)

    @staticmethod
    def _atspi_click(title, kind, name):
        import atspi_reader
        try:
            atspi_reader.click_command("tintbox", title, kind, name)
        except atspi_reader.Failure as failure:
            raise Failure("no %s %r in %r: %s" % (kind, name, title, failure)) from failure

    # ------------------------------------------------------------ Qt's chooser

    def chooser_html(self, text):
        self.key("alt+h", "ctrl+a")
        xdesktop.type_text(text)

    def chooser_rgb(self, red, green, blue):
        for access, value in (("alt+r", red), ("alt+g", green), ("alt+u", blue)):
            self.key(access, "ctrl+a")
            xdesktop.type_text(str(value))
