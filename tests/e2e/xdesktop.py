# SPDX-License-Identifier: MIT
"""The X session as a person's desktop, for the launches whose windows the
X server shows (launch_x11, launch_bare, and launch_wine's window-manager
phase): windows found by title, read through the window manager (openbox)
with xdotool, xprop and xwininfo, the keyboard and the mouse through
xdotool, the clipboard through xclip, and another program's window
(xlogo) to stack against. The session itself is
tests/common/xsession_run.sh's; nothing here starts a server.

A window is its X window id (an int). Every wait ends at a deadline and
polls; nothing sleeps for a fixed time in place of a condition.
"""

import re
import subprocess
import time

# Seconds that anything may take on a busy two-core machine.
DEADLINE = 20


class Failure(AssertionError):
    """A check of the scenario that did not hold."""


def wait_until(condition, what, deadline=DEADLINE):
    """The first true value of condition(), asked every 50 ms; Failure
    naming what (a text, or a function giving it at the time) after
    deadline seconds."""
    end = time.monotonic() + deadline
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + (what() if callable(what) else what))
        time.sleep(0.05)


def run(*command):
    """The command's standard output, stripped; "" when it fails."""
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    return done.stdout.strip() if done.returncode == 0 else ""


def key(*names):
    """Presses the keys (xdotool's names: "Return", "alt+e", "shift+Tab")
    one after another, in the window that has the focus."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def click_at(x, y, window=None):
    """A left click at (x, y): on the screen, or in window's client area."""
    relative = ["--window", str(window)] if window else []
    subprocess.run(["xdotool", "mousemove", "--sync", *relative, str(x), str(y), "click", "1"], check=True)


def clipboard():
    return run("xclip", "-o", "-selection", "clipboard")


def window(title):
    """The first shown window titled exactly title, or None."""
    found = run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title))
    return int(found.split()[0]) if found else None


def shown(window_id):
    info = run("xwininfo", "-id", str(window_id))
    return "Map State: IsViewable" in info


def active():
    found = run("xdotool", "getactivewindow")
    return int(found) if found else None


def activate(window_id):
    subprocess.run(["xdotool", "windowactivate", "--sync", str(window_id)], check=False)


def property_value(window_id, name):
    """What xprop says after the "=" of the window's property name, or ""."""
    line = run("xprop", "-id", str(window_id), name)
    return line.split("=", 1)[1].strip() if "=" in line else ""


def client(window_id):
    """(x, y, width, height) of the window's client area on the screen."""
    info = run("xwininfo", "-id", str(window_id))

    def field(name):
        match = re.search(r"%s:\s+(-?\d+)" % re.escape(name), info)
        if not match:
            raise Failure("no window %s" % window_id)
        return int(match.group(1))

    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))


def extents(window_id):
    """(left, right, top, bottom): the frame the window manager drew around
    the window, its title bar in top."""
    value = property_value(window_id, "_NET_FRAME_EXTENTS")
    return tuple(int(v) for v in value.split(",")) if value else (0, 0, 0, 0)


def frame(window_id):
    """(x, y, width, height) of the window with its frame."""
    x, y, width, height = client(window_id)
    left, right, top, bottom = extents(window_id)
    return x - left, y - top, width + left + right, height + top + bottom


def close_box(window_id):
    """A click on the close box of the window's frame: openbox puts it at
    the right end of the title bar, a square of the bar's height inside the
    right border."""
    x, y, width, _ = frame(window_id)
    right, top = extents(window_id)[1:3]
    click_at(x + width - right - top // 2, y + top // 2)


def screen_size():
    info = run("xwininfo", "-root")
    return tuple(int(re.search(r"%s:\s+(\d+)" % name, info).group(1)) for name in ("Width", "Height"))


def has_above(window_id):
    """Whether the window manager keeps the window above others
    (_NET_WM_STATE_ABOVE)."""
    return "_NET_WM_STATE_ABOVE" in property_value(window_id, "_NET_WM_STATE")


def stacked_above(upper, lower):
    """Whether window upper lies above window lower in the window manager's
    stacking order."""
    stacking = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    order = [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", stacking)]
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def transient_for(window_id):
    """The window that window_id is a transient of, or None."""
    found = re.search(r"0x[0-9a-f]+", run("xprop", "-id", str(window_id), "WM_TRANSIENT_FOR"))
    return int(found.group(0), 16) if found else None


def popup_of(pid, exclude):
    """A shown override-redirect window (an open popup menu) of process
    pid, other than the windows in exclude, or None."""
    for found in run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).split():
        window_id = int(found)
        if window_id not in exclude and "Override Redirect State: yes" in run("xwininfo", "-id", found):
            return window_id
    return None


class OtherProgram:
    """Another program's window (xlogo), shown and made active, for the
    stacking checks; ended by stop()."""

    def __init__(self):
        self._process = subprocess.Popen(["xlogo"])
        self.window = wait_until(lambda: window("xlogo"), "xlogo's window")
        activate(self.window)
        wait_until(lambda: active() == self.window, "xlogo active")

    def stop(self):
        self._process.terminate()
        self._process.wait()
