# SPDX-License-Identifier: MIT
"""The scenario's adapter for the portable program where no Qt is
installed, as on a desktop of another distribution: it runs in a Debian
system of only the minimal base and the packages of the libraries it links
(scripts/debian RELEASE --bare, which makes that system, checks it has no
Qt, holds its lock and undoes its mounts), on this machine's X session
(the chroot shares the abstract socket namespace where Xvfb listens). The
system has no D-Bus library, so no accessibility bus reaches the program:
its controls are found by the layout table, and its menu by keys. The
rest is X11Launch's: the same window manager, keys and clipboard.
"""

import os
import signal
import subprocess

from launch_x11 import X11Launch

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class BareLaunch(X11Launch):
    name = "bare"
    can = X11Launch.can - {"menu-places"}
    places = "table"
    # The first start makes the system (mmdebstrap, some minutes).
    start_deadline = 900

    def __init__(self, options, layout):
        super().__init__(options, layout)
        self.release = options.release
        self.cache_home = options.cache_home

    def start(self):
        if self.cache_home:
            os.environ["XDG_CACHE_HOME"] = self.cache_home
        super().start()

    def command(self):
        # Its exit code is the program's.
        return [os.path.join(ROOT, "scripts", "debian"), self.release, "--bare", os.path.abspath(self.program)]

    def owns(self, window):
        """The window's process runs the copy of the program in the system
        without Qt."""
        exe = os.readlink("/proc/%d/exe" % self.pid())
        return exe.endswith("/opt/tintbox/tintbox")

    def stop(self):
        # The program, a grandchild, first (or scripts/debian itself while it
        # makes the system); then scripts/debian ends by itself, undoing its
        # mounts.
        if self.process and self.process.poll() is None:
            pid = self.pid() if self.main else self.process.pid
            if pid > 0:
                try:
                    os.kill(pid, signal.SIGTERM)
                    self.process.wait(600)
                except (OSError, subprocess.TimeoutExpired):
                    pass
        super().stop()
