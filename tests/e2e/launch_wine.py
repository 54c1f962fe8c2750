# SPDX-License-Identifier: MIT
"""The scenario's adapter for the Windows program under Wine, in two
phases, on the X session of tests/common/xsession_run.sh, in a fresh Wine
prefix of the run's own (in the working folder, made with no display, so
Wine's first-run set-up shows no window), at Windows' density --dpi (120
is 125 %, the design's own) with the --fonts given: "wine" copies Wine's
own fonts into the prefix, as a Wine installed from WineHQ finds them;
"host" leaves only the system's, as Debian's Wine 8 finds them.

- "window-manager" (WindowManagerLaunch): Wine's windows are X windows
  under openbox, found, stacked, activated and closed as X11Launch does;
  the controls are clicked by the layout table; the Windows colour dialog's
  fields by their Win32 identifiers. Through wininfo.exe (wininfo.cpp) the
  windows are read as Windows has them: the main window a tool window owned
  by the application window, the dialog and the result box owned by it
  too with a thin fixed frame and no icon, the chooser owned by the dialog,
  centred, fully open, with the dialog and the main window disabled under
  it, the dialog's preview pixel. At the end the forms' face is checked on
  Qt's windows platform (tst_form.exe).
- "virtual-desktop" (VirtualDesktopLaunch): the same program in a virtual
  desktop of Wine's (explorer's), where Wine keeps the Z order, the
  activation and the task bar's rule as Windows does and no window manager
  has a say: every window read through the Win32 API alone, keys sent to
  the desktop's X window, which hands them to the foreground window, clicks
  at the desktop's places. What it adds: the application window (its class,
  its title the program file's name, shown at no size, unowned) the one
  window with a task-bar entry whatever is open; the main window's title
  whole in its small caption; the entry disabled while a modal window runs,
  its Close refused then; its activation, Minimize and Restore; its Close
  ending the program.

After each phase nothing may be left in the prefix: no registry key (the
user's hive is user.reg) and no file added, but the virtual desktop's own
setting.
"""

import glob
import os
import re
import shutil
import subprocess
import time

import xdesktop
from launch_x11 import X11Launch
from scenario import DIALOG, MAIN, RESULT
from xdesktop import Failure, wait_until
# The Windows colour dialog's controls by their Win32 identifiers: the Red,
# Green and Blue fields, "Add to Custom Colors", the custom colours' area.
RED, GREEN, BLUE, ADD_CUSTOM, CUSTOM_COLOURS = 706, 707, 708, 712, 721

ENVIRONMENT = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=,winemenubuilder.exe=d"}


class Prefix:
    """The run's Wine prefix, and what it held when snapshot() was taken."""

    def __init__(self, dpi, fonts):
        self.path = os.path.abspath("wine_e2e_%d.prefix" % dpi)
        os.environ.update(ENVIRONMENT, WINEPREFIX=self.path)
        self._before = None
        shutil.rmtree(self.path, ignore_errors=True)
        self.offline("wineboot", "--init")
        if fonts == "wine":
            for font in glob.glob("/usr/share/wine/fonts/*"):
                shutil.copy(font, os.path.join(self.path, "drive_c", "windows", "Fonts"))
        self.registry(r"HKCU\Control Panel\Desktop", "LogPixels", "REG_DWORD", str(dpi))

    @staticmethod
    def offline(*command):
        """A Wine command run with no display, waited for to the end."""
        environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        done = subprocess.run(["wine", *command], env=environment, capture_output=True, check=False)
        if done.returncode != 0:
            raise Failure("wine %s failed" % " ".join(command))
        subprocess.run(["wineserver", "--wait"], check=False)

    def registry(self, key, name, kind, data):
        self.offline("reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f")

    def state(self):
        """The prefix's files (but the registry hives, which Wine rewrites
        with new time stamps) and its registry keys."""
        files = set()
        for folder, subfolders, names in os.walk(self.path):
            if folder == self.path and "dosdevices" in subfolders:
                subfolders.remove("dosdevices")
            files.update(os.path.relpath(os.path.join(folder, n), self.path) for n in names
                         if not n.endswith(".reg"))
        keys = set()
        for hive in glob.glob(os.path.join(self.path, "*.reg")):
            with open(hive, encoding="utf-8", errors="replace") as text:
                keys.update(re.sub(r"\] \d+$", "]", line.rstrip()) for line in text if line.startswith("["))
        return files | keys

    def snapshot(self):
        self._before = self.state()

    def expect_untouched(self):
        """Nothing added since the snapshot. Wine drops some keys of its own
        that it makes again at each start (the network cards); an added key
        or file is the program's."""
        subprocess.run(["wineserver", "--wait"], check=False)
        added = sorted(self.state() - self._before)
        assert not added, "added to the prefix: %s" % added
        for hive in glob.glob(os.path.join(self.path, "*.reg")):
            with open(hive, encoding="utf-8", errors="replace") as text:
                assert "qtproject" not in text.read().lower(), "a QtProject key in the registry"


PREFIXES = {}


def prefix_for(options):
    if options.dpi not in PREFIXES:
        PREFIXES[options.dpi] = Prefix(options.dpi, options.fonts)
    return PREFIXES[options.dpi]


class WindowManagerLaunch(X11Launch):
    name = "wine-window-manager"
    can = {"chooser-read", "custom-colours", "pixels", "other-program", "close-box", "alt+f4", "menu-popup"}
    chooser_title = "Color"
    closing_ways = ("alt+f4",)
    places = "table"

    def __init__(self, options, layout):
        super().__init__(options, layout)
        assert layout.density == options.dpi, "the layout table is not at %d dpi" % options.dpi
        self.wininfo_exe = options.wininfo
        self.form_test = options.form_test
        self.app_title = os.path.splitext(os.path.basename(self.program))[0]
        self.prefix = prefix_for(options)
        self.prefix.snapshot()

    def command(self):
        return ["wine", self.program]

    def owns(self, window):
        """The window's process (_NET_WM_PID: Wine's process of the
        program, which the wine command started) runs the program."""
        pid = int(xdesktop.property_value(window, "_NET_WM_PID") or 0)
        with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
            return os.path.basename(self.program).encode() in cmdline.read()

    def stop(self):
        super().stop()
        subprocess.run(["wineserver", "-k"], check=False, capture_output=True)

    def place_slack(self, form):
        # The main window to within the pixels by which Wine's idea of the
        # frame (which grows with the density) differs from the frame
        # openbox draws (a place scaled with the density would be a quarter
        # further off at 125 %); the dialog as Windows has it: Qt puts a
        # framed window's rectangle left of the place by Windows 10's
        # invisible resize border (4 pixels at 96 dpi), which Wine does not
        # draw, the top to the pixel that the 125 % scale rounds.
        if form == "Form1":
            return (-12, 12), (-12, 12)
        return (-8, 0), (-1, 1)

    def frame(self, window):
        if window == self.window(DIALOG):
            return self.info(DIALOG)["frame"]
        return super().frame(window)

    def client(self, window):
        """The client area as Windows has it: Wine draws some windows' frame
        (the main window's, a tool window's) inside their X window."""
        return self.info(xdesktop.run("xdotool", "getwindowname", str(window)))["client"]

    # ------------------------------------------------------------ Win32

    def wininfo(self, *arguments, check=True):
        done = subprocess.run(["wine", self.wininfo_exe, *arguments], capture_output=True, text=True, check=False)
        if check and done.returncode != 0:
            raise Failure("wininfo %s: %s" % (" ".join(arguments), done.stderr.strip()))
        return done.stdout.replace("\r", "").strip()

    def info(self, title):
        """wininfo's facts of the shown window title, by name; numbers as
        tuples of ints."""
        facts = {}
        for line in self.wininfo("window", title).splitlines():
            name, _, value = line.partition(" ")
            facts[name] = tuple(int(v) for v in value.split()) if name in ("frame", "client", "work") else value
        return facts

    def expect_owned_window(self, title, owner, tool_window):
        """Owned by owner, the close box only, no icon in its caption; a
        tool window or a dialog's thin fixed frame."""
        facts = self.info(title)
        styles = set(facts["style"].split()) | set(facts["exstyle"].split())
        assert facts["owner"] == owner, "%r is owned by %r, not %r" % (title, facts["owner"], owner)
        assert facts["icon"] == "no", "%r has an icon in its caption" % title
        assert "WS_SYSMENU" in styles, "%r has no close box" % title
        unwanted = {"WS_THICKFRAME", "WS_MINIMIZEBOX", "WS_MAXIMIZEBOX", "WS_EX_APPWINDOW"}
        wanted = {"WS_EX_TOOLWINDOW"} if tool_window else {"WS_EX_DLGMODALFRAME"}
        if not tool_window:
            unwanted.add("WS_EX_TOOLWINDOW")
        assert not styles & unwanted, "%r has %s" % (title, sorted(styles & unwanted))
        assert wanted <= styles, "%r lacks %s" % (title, sorted(wanted - styles))
        print("   %s: %s, %s" % (title, facts["class"], facts["style"]))

    def expect_enabled(self, title, enabled, what):
        assert self.info(title)["enabled"] == ("yes" if enabled else "no"), what

    def check(self, moment, **info):
        if moment == "main":
            self.expect_owned_window(MAIN, self.app_title, tool_window=True)
        elif moment == "dialog":
            self.expect_owned_window(DIALOG, self.app_title, tool_window=False)
            self.expect_enabled(MAIN, False, "the main window is enabled under the dialog")
        elif moment == "result":
            self.expect_owned_window(RESULT, self.app_title, tool_window=False)
        elif moment == "chooser":
            self.expect_chooser()
        elif moment == "end":
            self.expect_face()
        elif moment == "ended":
            self.prefix.expect_untouched()

    def expect_chooser(self):
        """The Windows colour dialog over the selection dialog, owned by it,
        which it disables with the main window, fully open and centred on
        its monitor's work area."""
        facts = self.info(self.chooser_title)
        assert facts["class"] == "#32770", "the chooser is not the Windows colour dialog"
        assert facts["owner"] == DIALOG, "the chooser is owned by %r" % facts["owner"]
        (fx, fy, fw, fh), (wx, wy, ww, wh) = facts["frame"], facts["work"]
        assert abs(2 * fx + fw - 2 * wx - ww) <= 2 and abs(2 * fy + fh - 2 * wy - wh) <= 2, \
            "the chooser at %s, not centred on %s" % (facts["frame"], facts["work"])
        self.expect_enabled(DIALOG, False, "the dialog is enabled under the chooser")
        self.expect_enabled(MAIN, False, "the main window is enabled under the chooser")
        # Fully open: the Red field lies inside the dialog's frame.
        red_x = self.chooser_rect(RED)[0]
        assert fx < red_x < fx + fw, "the chooser is not fully open"

    def expect_face(self):
        """The forms' face drawn as chosen, in Windows' own style, on Qt's
        windows platform (tst_form.exe)."""
        log = "wine_e2e_%d.fonts.txt" % self.layout.density
        with open(log, "w", encoding="utf-8") as out:
            done = subprocess.run(["wine", self.form_test, "-platform", "windows", "-o", "-,tap",
                                   "DrawsTheChosenFace", "DrawsInWindowsOwnStyle"],
                                  stdout=out, stderr=subprocess.STDOUT, check=False)
        with open(log, encoding="utf-8", errors="replace") as out:
            assert done.returncode == 0, "tst_form failed:\n" + out.read()
        self.activate(self.main)

    # ------------------------------------------------------------ the Windows chooser

    def chooser_rect(self, control):
        for line in self.wininfo("control", self.chooser_title, str(control)).splitlines():
            if line.startswith("rect "):
                return tuple(int(v) for v in line.split()[1:])
        raise Failure("the chooser has no control %d" % control)

    def chooser_click(self, control, fx=0.5, fy=0.5):
        """A click in the chooser's control, at the fractions of its size."""
        x, y, width, height = self.chooser_rect(control)
        self.click_screen(x + int(width * fx), y + int(height * fy))

    def click_screen(self, x, y):
        xdesktop.click_at(x, y)

    def chooser_colour(self):
        return tuple(int(v) for v in self.wininfo("texts", self.chooser_title, str(RED), str(GREEN),
                                                  str(BLUE)).split())

    def chooser_rgb(self, red, green, blue):
        for control, value in ((RED, red), (GREEN, green), (BLUE, blue)):
            self.chooser_click(control)
            self.key("End", "shift+Home")
            xdesktop.type_text(str(value))

    def chooser_add_custom(self):
        self.chooser_click(ADD_CUSTOM)

    def chooser_pick_custom(self):
        """The first of its 16 custom colours (8 across, 2 down)."""
        self.chooser_click(CUSTOM_COLOURS, 1 / 16, 1 / 4)

    def preview(self):
        """The colour of the middle of the dialog's ColorPanel on the
        screen."""
        x, y = self.table_point(self.info(DIALOG)["client"], "GetColorForm", "ColorPanel")
        return tuple(int(v) for v in self.wininfo("pixel", str(x), str(y)).split())


class VirtualDesktopLaunch(WindowManagerLaunch):
    name = "wine-virtual-desktop"
    # Not Alt+F4 on the result box or the dialog: in Wine 8's virtual
    # desktop no window is in the foreground after it, where Enter and Esc
    # give the main window back (an open question, not the scenario's).
    can = {"chooser-read", "pixels", "task-bar"}
    closing_ways = ("task-bar close",)

    def __init__(self, options, layout):
        super().__init__(options, layout)
        self.prefix.registry(r"HKCU\Software\Wine\Explorer", "Desktop", "REG_SZ", "Default")
        self.prefix.registry(r"HKCU\Software\Wine\Explorer\Desktops", "Default", "REG_SZ", "1024x768")
        self.prefix.snapshot()
        self.desktop = None
        self.main_class = None

    def start(self):
        self.process = subprocess.Popen(self.command())
        self.desktop = wait_until(lambda: self._desktop_window(), "Wine's desktop")
        xdesktop.activate(self.desktop)
        self.main = MAIN
        self.wait_window(MAIN)

    @staticmethod
    def _desktop_window():
        found = xdesktop.run("xdotool", "search", "--onlyvisible", "--name", " - Wine desktop$")
        return int(found.split()[0]) if found else None

    def owns(self, window):
        return self.info(window)["owner"] == self.app_title

    # Windows by their titles, as the Win32 API has them.
    def window(self, title):
        return title if self.wininfo("window", title, check=False) else None

    def wait_gone(self, window):
        wait_until(lambda: self.window(window) is None, "%r to close" % window)

    def foreground(self):
        return self.wininfo("foreground", check=False)

    def wait_active(self, window):
        wait_until(lambda: self.foreground() == window,
                   lambda: "%r in the foreground (it is %r)" % (window, self.foreground()))

    def activate(self, window):
        self.wininfo("command", window, "activate")
        self.wait_active(window)

    def frame(self, window):
        return self.info(window)["frame"]

    def client(self, window):
        return self.info(window)["client"]

    def topmost(self):
        return self.wininfo("topmost", MAIN, check=False).splitlines()

    def on_top(self, window):
        if window == MAIN and self.main_class is None:
            self.main_class = self.info(MAIN)["class"]
        return self.topmost() == ['%s "%s"' % (self.main_class or self.info(window)["class"], window)] \
            if window == MAIN else any(line.endswith('"%s"' % window) for line in self.topmost())

    def stacked_above(self, upper, lower):
        return subprocess.run(["wine", self.wininfo_exe, "above", upper, lower], capture_output=True,
                              check=False).returncode == 0

    def click(self, title, name, form, control):
        self.click_screen(*self.table_point(self.info(title)["client"], form, control))

    def click_screen(self, x, y):
        xdesktop.click_at(x, y, window=self.desktop)

    def close_main(self, way):
        self.wininfo("command", self.app_title, "close")

    def popup(self):
        return None

    def expect_one_entry(self, what):
        entries = self.wininfo("entries", MAIN)
        assert entries == 'TintboxApplication "%s"' % self.app_title, "task-bar entries with %s: %s" % (what, entries)

    def check(self, moment, **info):
        if moment == "main":
            self.expect_application_window()
            super().check(moment)
            assert self.topmost() == [], "top-most at start: %s" % self.topmost()
            self.expect_caption()
        elif moment in ("dialog", "chooser", "result"):
            self.expect_one_entry("the %s open" % moment)
            super().check(moment)
            self.expect_enabled(self.app_title, False, "the application window is enabled under the " + moment)
        elif moment == "chooser closed":
            self.expect_enabled(self.app_title, False, "the application window is enabled again by the chooser's end")
        elif moment == "off top":
            assert self.topmost() == [], "top-most: %s" % self.topmost()
        elif moment == "task-bar dialog":
            # Its Close is refused while the main window is disabled: a
            # second later the dialog runs on.
            self.wininfo("command", self.app_title, "close")
            time.sleep(1)
            assert self.window(DIALOG), "Close on the entry ended the dialog's run"
        elif moment == "task-bar main":
            self.expect_enabled(self.app_title, True, "the application window stays disabled after the run")
            self.wininfo("command", self.app_title, "activate")
            self.wait_active(MAIN)
            self.wininfo("command", self.app_title, "minimize")
            self.wait_gone(MAIN)
            self.wininfo("command", self.app_title, "restore")
            self.wait_window(MAIN)
            self.wait_active(MAIN)
        elif moment == "ended":
            self.prefix.expect_untouched()

    def expect_application_window(self):
        """Its own class, the program's name, shown at no size, unowned, no
        tool window, and alone with an entry. (Its icon, the program
        file's, is not read: Wine 8 answers no WM_GETICON from another
        process, and keeps a class's icon to the process.)"""
        facts = self.info(self.app_title)
        assert facts["class"] == "TintboxApplication", "the application window's class is " + facts["class"]
        assert facts["owner"] == "none", "the application window is owned by " + facts["owner"]
        assert facts["enabled"] == "yes", "the application window is disabled"
        assert "WS_EX_TOOLWINDOW" not in facts["exstyle"].split(), "the application window is a tool window"
        assert facts["frame"][2:] == (0, 0), "the application window is %dx%d" % facts["frame"][2:]
        self.expect_one_entry("the main window alone")

    def expect_caption(self):
        facts = dict(line.split(" ", 1) for line in self.wininfo("caption", MAIN).splitlines())
        title, room = int(facts["title"]), int(facts["room"])
        print("   title %d px, room %d px" % (title, room))
        assert title <= room, "the title needs %d px, the caption leaves %d" % (title, room)


PHASE_LAUNCHES = {"window-manager": WindowManagerLaunch, "virtual-desktop": VirtualDesktopLaunch}
