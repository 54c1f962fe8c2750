# SPDX-License-Identifier: MIT
"""Tintbox's main path with Orca reading it: run by atspi.sh (mode orca),
with Tintbox just started, its main window active.

Orca (Debian's) is started here with speech, braille and its own windows off
and its debug log on a pseudo-terminal of this script's: Orca writes its log
line by line to a terminal, and every line Orca would have spoken is in it
("SPEECH OUTPUT: '...'"). Each step is a user's key or click, and the run
waits for the words Orca must say after it; the whole speech is printed at
the end, also when a step fails. Orca is stopped by its process id.

The path: open the dialog, move the red track, press a swatch, OK, the
result box; then the menu's "Retain color setting", checked.
"""

import os
import pty
import re
import select
import subprocess
import sys
import tempfile
import tty

import pyatspi

from atspi_reader import DEADLINE, Failure, application, click, wait_for, wait_until

# "SPEECH OUTPUT: 'words'", then maybe the voice and its settings.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\{.*\})?\s*$")


class Orca:
    """Orca running on the session's accessibility bus; what it has
    spoken, line by line."""

    def __init__(self):
        self.spoken = []
        self._pending = b""
        master, terminal = pty.openpty()
        tty.setraw(terminal)
        self._log, self._terminal = master, terminal
        self._prefs = tempfile.TemporaryDirectory()
        self._process = subprocess.Popen(
            ["orca", "--disable", "speech", "--disable", "braille", "--disable", "main-window",
             "--disable", "splash-window", "--user-prefs", self._prefs.name,
             "--debug-file", os.ttyname(terminal)],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        self._process.terminate()
        try:
            self._process.wait(10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self.read()
        os.close(self._log)
        os.close(self._terminal)
        self._prefs.cleanup()

    def read(self):
        """Takes in what Orca has logged so far, so that it never waits for
        the terminal to be read."""
        while select.select([self._log], [], [], 0)[0]:
            try:
                chunk = os.read(self._log, 65536)
            except OSError:
                break
            if not chunk:
                break
            *lines, self._pending = (self._pending + chunk).split(b"\n")
            for line in lines:
                found = SPOKEN.search(line.decode("utf-8", "replace"))
                if found:
                    self.spoken.append(found.group(1))

    def mark(self):
        self.read()
        return len(self.spoken)

    def wait_spoken(self, since, *words):
        """Waits until Orca has said each of words (in any one line of its
        speech) since the mark since."""
        def said():
            self.read()
            heard = self.spoken[since:]
            return all(any(w.lower() in line.lower() for line in heard) for w in words)

        wait_until(said, "Orca to say %s" % " and ".join(repr(w) for w in words), DEADLINE)


def keys(*names, delay=None):
    """Keys as xdotool names them; with delay (ms) typed at that pace, as
    Orca's key handling needs for a chord with Alt."""
    command = ["xdotool", "key", "--clearmodifiers"] + (["--delay", str(delay)] if delay else [])
    subprocess.run(command + list(names), check=True)


def chord(modifier, name):
    """A modifier held around a key, at a person's pace."""
    subprocess.run(["xdotool", "keydown", "--delay", "150", modifier, "key", "--delay", "150", name,
                    "keyup", modifier], check=True)


def main():
    app = application("tintbox")
    orca = Orca()
    try:
        # Ready: Orca has found the focused button of the active window.
        orca.wait_spoken(0, "Get Color")
        steps = [
            ("Get Color opens the dialog", lambda: keys("space"), ["Light Color Selection", "dialog"]),
            ("Tab to Cancel", lambda: keys("Tab"), ["Cancel"]),
            ("Tab to Color Dialog", lambda: keys("Tab"), ["Color Dialog"]),
            ("Tab to the red track", lambda: keys("Tab"), ["Red", "1.00"]),
            ("Down: one step darker", lambda: keys("Down"), ["0.95", "Red 0.95, green 1.00, blue 1.00"]),
            ("a click on the silver swatch",
             lambda: click(wait_for(app, pyatspi.ROLE_PUSH_BUTTON, "Silver")),
             ["Silver, red 0.75, green 0.75, blue 0.75"]),
            ("Enter: OK", lambda: keys("Return"), ["Quake color string"]),
            ("Esc closes the result box", lambda: keys("Escape"), ["Get Color"]),
            ("Alt+E opens the menu", lambda: chord("alt", "e"), ["Get Color"]),
            ("Down to Retain color setting", lambda: keys("Down"), ["Retain color setting", "not checked"]),
            ("Enter checks it", lambda: keys("Return"), ["Retain color setting, checked"]),
        ]
        for what, act, words in steps:
            since = orca.mark()
            act()
            try:
                orca.wait_spoken(since, *words)
            except Failure as failure:
                raise Failure("%s: %s" % (what, failure))
            print("ok - %s" % what)
        return 0
    except Failure as failure:
        print("not ok - %s" % failure)
        return 1
    finally:
        orca.stop()
        print("# What Orca spoke:")
        for line in orca.spoken:
            print("#   " + line)


if __name__ == "__main__":
    sys.exit(main())
