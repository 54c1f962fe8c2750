# SPDX-License-Identifier: MIT
"""Tintbox as a screen reader reads it, through the real AT-SPI 2 bridge of
the Qt it runs on: run by atspi.sh, with Tintbox just started, its main
window active. The checks run in order, each from where the last one left
the windows; the first that fails ends the run.

What a screen reader must find: the options as things that can be checked,
with their mark and a state-changed event and announcement when it changes;
the dialogs as modal dialogs; the tracks as intensities rising with the
colour's brightness, whatever moves them, also a value set from outside,
which is the user's move; the colour announced after every change, in words
and by the numbers that OK's text gives; swatches with names that tell them
apart, each with its press action, none taking the focus; while a modal
window runs, the main window's button and menu items disabled, starting
nothing when pressed.
"""

import sys

import pyatspi
from gi.repository import GLib

from atspi_reader import (Events, Failure, action_names, application, attributes, do_action, expect,
                          find, find_all, find_menu_item, key, states, text, toolkit_version, value,
                          wait_for, wait_state, wait_until)

DIALOG = "Light Color Selection"
TRACKS = ("Red", "Green", "Blue")


class Tintbox:
    """The running program and the events a screen reader listens to."""

    def __init__(self):
        self.events = Events("object:state-changed:checked", "object:state-changed:focused",
                             "object:state-changed:showing", "object:property-change:accessible-value")
        self.app = application("tintbox")
        # A call answered by the program after it has learnt of the
        # listeners above: the events it sends from now on reach them.
        self.app.getChildCount()
        self.qt = toolkit_version(self.app)

    def main_window(self):
        return wait_for(self.app, pyatspi.ROLE_FRAME, "Tintbox 1.1")

    def dialog(self):
        return wait_for(self.app, pyatspi.ROLE_DIALOG, DIALOG)

    def track(self, name):
        return wait_for(self.dialog(), pyatspi.ROLE_SLIDER, name)

    def preview(self):
        return wait_for(self.dialog(), pyatspi.ROLE_IMAGE, "Preview")

    def menu_item(self, name):
        """An item of the Edit menu."""
        item = find_menu_item(self.main_window(), name)
        if item is None:
            raise Failure("no menu item %r" % name)
        return item

    def clear(self):
        self.events.clear()

    def wait_spoken(self, words):
        """The announcement a screen reader speaks wherever the focus is: a
        notification that is shown with the words as its name."""
        self.events.wait("the announcement %r" % words, type="object:state-changed:showing",
                         role=pyatspi.ROLE_NOTIFICATION, detail1=1, name=words)

    def wait_focus(self, name):
        self.events.wait("the focus on %r" % name, type="object:state-changed:focused", name=name, detail1=1)

    def wait_value(self, track, wanted):
        self.events.wait("a new value of %s" % track.name, type="object:property-change:accessible-value",
                         name=track.name)
        wait_until(lambda: abs(value(track) - wanted) < 1e-9, "%s at %s" % (track.name, wanted))

    def expect_value_text(self, track, wanted):
        """The text form of the value, under the bridges that carry one (Qt
        6.8 on, as the "valuetext" attribute that screen readers speak);
        where none is carried, a reader writes the number with the
        increment's two decimals, which is the same text."""
        carried = attributes(track).get("valuetext")
        if self.qt >= (6, 8):
            expect(carried == wanted, "%s's value text %r, not %r" % (track.name, wanted, carried))
        else:
            expect(carried in (None, wanted), "%s's value text %r, not %r" % (track.name, wanted, carried))
            written = "%.2f" % value(track)
            expect(written == wanted, "%s's value reads %s, not %s" % (track.name, written, wanted))

    def expect_intensities(self, wanted):
        for name, intensity in zip(TRACKS, wanted):
            track = self.track(name)
            expect(abs(value(track) - intensity) < 1e-9, "%s at %s, not %s" % (name, intensity, value(track)))


# ---------------------------------------------------------------- checks


def OptionsAreCheckableAndReportTheirMark(t):
    for name in ("Retain color setting", "Always on top"):
        item = t.menu_item(name)
        checkable = item.getRole() == pyatspi.ROLE_CHECK_BOX or pyatspi.STATE_CHECKABLE in states(item)
        expect(checkable, "%r can be checked (role %s, states %s)"
               % (name, item.getRoleName(), [pyatspi.stateToString(s) for s in states(item)]))
        expect(pyatspi.STATE_CHECKED not in states(item), "%r starts unchecked" % name)
        # A reader drops an object that its parent does not count as a child.
        expect(item.getIndexInParent() >= 0, "%r is its menu's child" % name)
        for checked, words in ((1, name + ", checked"), (0, name + ", not checked")):
            t.clear()
            do_action(item, "Press")
            t.events.wait("%r checked %d" % (name, checked), type="object:state-changed:checked",
                          name=name, detail1=checked)
            wait_state(item, pyatspi.STATE_CHECKED, present=bool(checked))
            t.wait_spoken(words)
            # One change, one event: not Qt's own toggle and its undoing.
            reported = t.events.count(type="object:state-changed:checked", name=name)
            expect(reported == 1, "%r reported its change %d times" % (name, reported))


def DialogOpensAsAModalDialog(t):
    main = t.main_window()
    expect(main.getRole() == pyatspi.ROLE_FRAME, "the main window is a window")
    key("space")
    dialog = t.dialog()
    wait_state(dialog, pyatspi.STATE_MODAL)
    wait_state(dialog, pyatspi.STATE_ACTIVE)
    expect(pyatspi.STATE_MODAL not in states(main), "the main window is not modal")


def FocusCyclesThroughButtonsAndTracks(t):
    wait_state(wait_for(t.dialog(), pyatspi.ROLE_PUSH_BUTTON, "OK"), pyatspi.STATE_FOCUSED)
    cycle = ["OK", "Cancel", "Color Dialog", "Red", "Green", "Blue", "OK"]
    for keys, order in (("Tab", cycle[1:]), ("shift+Tab", list(reversed(cycle))[1:])):
        for name in order:
            t.clear()
            key(keys)
            t.wait_focus(name)


def press_swatch(t, name):
    """Presses the swatch called name, as an assistive technology does."""
    t.clear()
    do_action(wait_for(t.dialog(), pyatspi.ROLE_PUSH_BUTTON, name), "Press")


# Swatch, the announcement, the tracks' intensities it gives.
SWATCHES = [
    ("Silver", "Silver, red 0.75, green 0.75, blue 0.75", (0.75, 0.75, 0.75)),
    ("Red, above the tracks", "Red, red 1.00, green 0.00, blue 0.00", (1.0, 0.0, 0.0)),
    ("Lime", "Lime, red 0.00, green 1.00, blue 0.00", (0.0, 1.0, 0.0)),
    ("Dark red", "Dark red, red 0.75, green 0.00, blue 0.00", (0.75, 0.0, 0.0)),
    ("Teal", "Teal, red 0.00, green 0.50, blue 0.50", (0.0, 0.5, 0.5)),
    ("White", "White, red 1.00, green 1.00, blue 1.00", (1.0, 1.0, 1.0)),
]


def SwatchesHaveDistinctNamesAndSpeakTheirColour(t):
    palette = t.track("Red").parent
    swatches = find_all(palette, pyatspi.ROLE_PUSH_BUTTON)
    names = [swatch.name for swatch in swatches]
    expect(len(swatches) == 19, "19 swatches, not %d" % len(swatches))
    expect(len(set(names)) == len(names), "every swatch has a name of its own: %s" % names)
    for swatch in swatches:
        expect("Press" in action_names(swatch), "%r can be pressed" % swatch.name)
        expect(pyatspi.STATE_FOCUSABLE not in states(swatch), "%r takes no focus" % swatch.name)
    for name, words, intensities in SWATCHES:
        press_swatch(t, name)
        t.wait_spoken(words)
        t.expect_intensities(intensities)
        expected_preview = name.split(",")[0]
        expect(t.preview().description == expected_preview,
               "the preview shows %s, not %s" % (expected_preview, t.preview().description))


# Key on the red track (from full intensity), its value and text, the
# announcement.
TRACK_KEYS = [
    ("Down", 0.95, "0.95", "Red 0.95, green 1.00, blue 1.00"),
    ("Page_Down", 0.85, "0.85", "Red 0.85, green 1.00, blue 1.00"),
    ("Up", 0.90, "0.90", "Red 0.90, green 1.00, blue 1.00"),
    ("Page_Up", 1.0, "1.00", "White, red 1.00, green 1.00, blue 1.00"),
    ("End", 0.0, "0.00", "Aqua, red 0.00, green 1.00, blue 1.00"),
    ("Home", 1.0, "1.00", "White, red 1.00, green 1.00, blue 1.00"),
]


def TracksReadAsIntensitiesThatRiseWithBrightness(t):
    for name in TRACKS:
        track = t.track(name)
        reading = track.queryValue()
        expect((reading.minimumValue, reading.maximumValue) == (0.0, 1.0),
               "%s goes from 0 to 1, not %s to %s" % (name, reading.minimumValue, reading.maximumValue))
        expect(abs(reading.minimumIncrement - 0.05) < 1e-9, "%s's step is 0.05" % name)
        expect(value(track) == 1.0, "%s starts at full intensity, 1" % name)
        t.expect_value_text(track, "1.00")
    red = t.track("Red")
    t.clear()
    do_action(red, "SetFocus")
    t.wait_focus("Red")
    for keys, wanted, words, spoken in TRACK_KEYS:
        t.clear()
        key(keys)
        t.wait_value(red, wanted)
        t.expect_value_text(red, words)
        t.wait_spoken(spoken)


# Action on the red track from Silver (which the preview shows exactly, the
# tracks only nearly): the value, the announcement, the preview's colour,
# now the colour of the tracks.
ACTIONS = [
    ("Increase", 0.80, "Red 0.80, green 0.75, blue 0.75", "Red 204, green 191, blue 191"),
    ("Decrease", 0.75, "Red 0.75, green 0.75, blue 0.75", "Red 191, green 191, blue 191"),
]


def IncreaseBrightensAndIsTheUsersMove(t):
    press_swatch(t, "Silver")
    red = t.track("Red")
    for action, wanted, spoken, preview in ACTIONS:
        t.clear()
        do_action(red, action)
        t.wait_value(red, wanted)
        t.wait_spoken(spoken)
        expect(t.preview().description == preview, "the preview shows %s, not %s"
               % (preview, t.preview().description))


def ValueSetFromOutsideIsTheUsersMove(t):
    press_swatch(t, "White")
    red, green = t.track("Red"), t.track("Green")
    t.clear()
    red.queryValue().currentValue = 0.5
    t.wait_value(red, 0.5)
    t.wait_spoken("Red 0.50, green 1.00, blue 1.00")
    by_value = t.preview().description
    expect(by_value == "Red 127, green 255, blue 255", "the preview follows the value: %s" % by_value)
    # The same move by keyboard gives the same preview.
    do_action(red, "SetFocus")
    t.clear()
    key("Home")
    t.wait_value(red, 1.0)
    for _ in range(5):
        t.clear()
        key("Page_Down")
        t.events.wait("a new value of Red", type="object:property-change:accessible-value", name="Red")
    wait_until(lambda: abs(value(red) - 0.5) < 1e-9, "Red at 0.5 by keyboard")
    expect(t.preview().description == by_value, "the keyboard's move gives the value's preview")
    # A value between two steps goes to the nearer one.
    t.clear()
    green.queryValue().currentValue = 0.26
    t.wait_value(green, 0.25)
    t.wait_spoken("Red 0.50, green 0.25, blue 1.00")
    t.clear()
    key("Return")
    box = wait_for(t.app, pyatspi.ROLE_DIALOG, "Quake color string")
    wait_state(box, pyatspi.STATE_MODAL)
    field = wait_for(box, pyatspi.ROLE_TEXT, "This is the _color string that represents your color")
    expect(text(field) == "0.500000 0.250000 1.000000", "OK gives what was heard: %r" % text(field))
    # The whole text selected, so that a reader says so and a copy takes it.
    content = field.queryText()
    selected = [tuple(content.getSelection(i)) for i in range(content.getNSelections())]
    expect(selected == [(0, content.characterCount)], "the whole text is selected, not %s" % selected)
    wait_state(field, pyatspi.STATE_FOCUSED)
    key("Escape")
    wait_until(lambda: find(t.app, pyatspi.ROLE_DIALOG, "Quake color string") is None,
               "the result box to close")


def ChooserEndSpeaksTheColour(t):
    t.clear()
    key("space")
    dialog = t.dialog()
    wait_state(dialog, pyatspi.STATE_ACTIVE)
    for name, intensity in zip(TRACKS, (0.95, 0.80, 0.50)):
        t.clear()
        t.track(name).queryValue().currentValue = intensity
        t.wait_value(t.track(name), intensity)
    # The chooser cancelled: the tracks follow the preview (not neutral).
    t.clear()
    do_action(wait_for(dialog, pyatspi.ROLE_PUSH_BUTTON, "Color Dialog"), "Press")
    chooser = wait_until(lambda: next((d for d in find_all(t.app, pyatspi.ROLE_DIALOG)
                                       if d.name != DIALOG and pyatspi.STATE_ACTIVE in states(d)), None),
                         "the colour chooser")
    wait_state(chooser, pyatspi.STATE_MODAL)
    key("Escape")
    t.wait_spoken("Red 0.90, green 0.80, blue 0.45")
    t.expect_intensities((0.90, 0.80, 0.45))
    t.clear()
    key("Escape")
    wait_state(dialog, pyatspi.STATE_SHOWING, present=False)


RESULT_BOX = "Quake color string"


def shown_windows(t):
    """The names of the program's windows that are shown, sorted."""
    return sorted(w.name for w in t.app if w is not None and pyatspi.STATE_SHOWING in states(w))


def press_get_color_everywhere(t):
    """Presses the main window's button and its Get Color menu item, as an
    assistive technology's command does, while another window runs modally;
    they, and the Edit menu, must say they are disabled."""
    main = t.main_window()
    button = wait_for(main, pyatspi.ROLE_PUSH_BUTTON, "Get Color")
    item = t.menu_item("Get Color")
    edit = wait_for(main, pyatspi.ROLE_MENU_ITEM, "Edit")
    for control in (button, item, edit):
        expect(pyatspi.STATE_ENABLED not in states(control) and pyatspi.STATE_SENSITIVE not in states(control),
               "%r says it is disabled while a modal window runs (states %s)"
               % (control.name, [pyatspi.stateToString(s) for s in states(control)]))
        expect(not action_names(control), "%r offers no action while disabled: %s"
               % (control.name, action_names(control)))
    # Pressed all the same, as by a reader that read the actions before
    # (the bridge may answer with an error: there is nothing to do).
    for control in (button, item):
        try:
            control.queryAction().doAction(0)
        except GLib.Error:
            pass


def MainWindowTakesNoCommandWhileAModalWindowRuns(t):
    """Get Color pressed while the dialog runs and while the result box
    runs starts nothing. After each press come requests that the program
    answers from its event loop (two swatches, two reads of the box's
    text), so that a press that went through by a queued call or a timer
    has shown its window by the end."""
    shown = Events("object:state-changed:showing")
    shown.clear()
    main = t.main_window()
    wait_state(main, pyatspi.STATE_ACTIVE)
    do_action(wait_for(main, pyatspi.ROLE_PUSH_BUTTON, "Get Color"), "Press")
    dialog = t.dialog()
    wait_state(dialog, pyatspi.STATE_ACTIVE)
    press_get_color_everywhere(t)
    spoken = {name: words for name, words, _ in SWATCHES}
    for name in ("Silver", "Teal"):
        press_swatch(t, name)
        t.wait_spoken(spoken[name])
    expect(shown_windows(t) == sorted(["Tintbox 1.1", DIALOG]),
           "only the dialog beside the main window: %s" % shown_windows(t))
    wanted = " ".join("%.6f" % value(t.track(name)) for name in TRACKS)
    do_action(wait_for(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    box = wait_for(t.app, pyatspi.ROLE_DIALOG, RESULT_BOX)
    wait_state(box, pyatspi.STATE_ACTIVE)
    field = wait_for(box, pyatspi.ROLE_TEXT, "This is the _color string that represents your color")
    expect(text(field) == wanted, "OK gives the tracks' text %r, not %r" % (wanted, text(field)))
    press_get_color_everywhere(t)
    for _ in range(2):
        expect(text(field) == wanted, "the result box keeps its text")
    expect(shown_windows(t) == sorted(["Tintbox 1.1", RESULT_BOX]),
           "only the result box beside the main window: %s" % shown_windows(t))
    key("Escape")
    wait_until(lambda: find(t.app, pyatspi.ROLE_DIALOG, RESULT_BOX) is None, "the result box to close")
    wait_state(main, pyatspi.STATE_ACTIVE)
    wait_state(wait_for(main, pyatspi.ROLE_PUSH_BUTTON, "Get Color"), pyatspi.STATE_ENABLED)
    wait_state(t.menu_item("Get Color"), pyatspi.STATE_ENABLED)
    # Nothing else showed at any time: no second dialog or box, no error.
    others = {name for role in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
              for name in shown.names(detail1=1, role=role)} - {DIALOG, RESULT_BOX}
    expect(not others, "no other window showed: %s" % sorted(others))


# The checks, in the order they run; named, as every test function of the
# project, in PascalCase by the behaviour they check.
CHECKS = [
    OptionsAreCheckableAndReportTheirMark,
    DialogOpensAsAModalDialog,
    FocusCyclesThroughButtonsAndTracks,
    SwatchesHaveDistinctNamesAndSpeakTheirColour,
    TracksReadAsIntensitiesThatRiseWithBrightness,
    IncreaseBrightensAndIsTheUsersMove,
    ValueSetFromOutsideIsTheUsersMove,
    ChooserEndSpeaksTheColour,
    MainWindowTakesNoCommandWhileAModalWindowRuns,
]


def main():
    t = Tintbox()
    print("# Qt %d.%d" % t.qt)
    for number, check in enumerate(CHECKS, 1):
        try:
            check(t)
        except Failure as failure:
            print("not ok %d - %s: %s" % (number, check.__name__, failure))
            return 1
        print("ok %d - %s" % (number, check.__name__))
    return 0


if __name__ == "__main__":
    sys.exit(main())
