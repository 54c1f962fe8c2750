# SPDX-License-Identifier: MIT
"""Tintbox's main path with Orca reading it: run by atspi.sh (mode orca),
with Tintbox just started, its main window active.

Orca (Debian's) is started here with its speech on but no speech server to
reach or start (no sound), braille and its own windows off, and its debug
log on a pseudo-terminal of this script's: Orca writes its log line by line
to a terminal, and every line Orca speaks is in it ("SPEECH OUTPUT:
'...'"). Speech must stay on: with it off Orca drops its messages before
they reach the log. Each step is a user's key or click, and the run waits
for the words Orca must say after it; the whole speech is printed at the
end, also when a step fails. Orca is stopped by its process id.

The path: open the dialog, move the red track, find and press a swatch
with Orca's flat review, OK, the result box; then the menu's "Retain color
setting", checked.
"""

import os
import pty
import re
import select
import subprocess
import sys
import tempfile
import tty

from atspi_reader import DEADLINE, Failure, wait_until

# "SPEECH OUTPUT: 'words'", then maybe the voice and its settings, which
# Orca 51 writes over several lines when they are long (only the first one
# starts with the words).
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\[?\{.*)?$")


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
        # Speech Dispatcher's client, which Orca speaks through, is sent to
        # a socket that nothing serves and told of a server command that
        # does not exist.
        nowhere = os.path.join(self._prefs.name, "no-speech-dispatcher")
        silent = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + nowhere, SPEECHD_CMD=nowhere)
        self._process = subprocess.Popen(
            ["orca", "--disable", "braille", "--disable", "main-window", "--disable", "splash-window",
             "--user-prefs", self._prefs.name, "--debug-file", os.ttyname(terminal)],
            env=silent, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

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


def keys(*names):
    """Keys as xdotool names them, one after another."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def chord(modifier, name):
    """A modifier held around a key, at a person's pace, which Orca's
    handling of the keyboard needs for a chord with Alt."""
    subprocess.run(["xdotool", "keydown", "--delay", "150", modifier, "key", "--delay", "150", name,
                    "keyup", modifier], check=True)


def held(name):
    """A key held down at a person's pace. Orca 51 handles a flat-review
    command after it has taken in the input that follows it, and keeps the
    review where the last command left it only when the input before the
    one it handles is that command's key: a key let go at once puts the
    review back on the focus at every press."""
    subprocess.run(["xdotool", "keydown", "--delay", "150", name, "keyup", name], check=True)


def review_until(orca, key, words, tries=8):
    """Presses the flat-review key until Orca says words (in what it says
    after one press), as a user listens their way to a place."""
    for _ in range(tries):
        since = orca.mark()
        held(key)
        wait_until(lambda: orca.mark() > since, "Orca to say where %s went" % key)
        if any(words.lower() in line.lower() for line in orca.spoken[since:]):
            return
    raise Failure("%s never reached %r" % (key, words))


def main():
    orca = Orca()
    try:
        # Ready: Orca has found the focused button of the active window.
        orca.wait_spoken(0, "Get Color")
        # Each step: what the user does, and words Orca says after it. The
        # swatch is found and clicked with Orca's flat review (the desktop
        # keys on the keypad: next line, next item, left click), which reads the
        # dialog row by row.
        steps = [
            ("Get Color opens the dialog", lambda: keys("space"), ["Light Color Selection", "dialog"]),
            ("Tab to Cancel", lambda: keys("Tab"), ["Cancel"]),
            ("Tab to Color Dialog", lambda: keys("Tab"), ["Color Dialog"]),
            ("Tab to the red track", lambda: keys("Tab"), ["Red", "1.00"]),
            ("Down: one step darker", lambda: keys("Down"), ["0.95", "Red 0.95, green 1.00, blue 1.00"]),
            ("flat review down to the row of the silver swatch",
             lambda: review_until(orca, "KP_Page_Up", "Silver"),
             ["White Silver Gray Black"]),
            ("flat review on to the silver swatch", lambda: review_until(orca, "KP_Right", "Silver"), []),
            ("flat review's left click on it", lambda: held("KP_Divide"),
             ["Silver, red 0.75, green 0.75, blue 0.75"]),
            ("Enter: OK", lambda: keys("Return"), ["Quake color string", "0.750000 0.750000 0.750000"]),
            ("Esc closes the result box", lambda: keys("Escape"), ["Get Color"]),
            ("Alt+E opens the menu", lambda: chord("alt", "e"), ["Get Color"]),
            ("Down to Retain color setting", lambda: keys("Down"), ["Retain color setting", "not checked"]),
            ("Enter checks it", lambda: keys("Return"), ["Retain color setting, checked"]),
        ]
        for what, act, words in steps:
            since = orca.mark()
            try:
                act()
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
