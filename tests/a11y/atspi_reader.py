# SPDX-License-Identifier: MIT
"""Reading a program through AT-SPI 2 as a screen reader does, for the
scripts in this folder: objects found by role and name, their values,
states and actions, the events the program sends, and the keyboard and
mouse of the X session (xdotool).

Every wait ends at a deadline and polls while the events that have arrived
are delivered; nothing sleeps for a fixed time in place of a condition.

click_command clicks a control of a running program by its accessible
name, for the scenario's launch on X (tests/e2e/launch_x11.py).
"""

import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# Seconds that anything may take on a busy two-core machine.
DEADLINE = 60


class Failure(Exception):
    """A check that did not hold; the message says what was expected."""


def pump():
    """Delivers the AT-SPI events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(condition, what, deadline=DEADLINE):
    """The first true value of condition(), asked again while events are
    delivered; Failure naming what after deadline seconds. An object that
    vanishes while it is read counts as not there yet."""
    end = time.monotonic() + deadline
    while True:
        pump()
        try:
            result = condition()
        except GLib.Error:
            result = None
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


def expect(condition, what):
    """Failure naming what unless condition holds."""
    if not condition:
        raise Failure(what)


# ---------------------------------------------------------------- objects


def application(name):
    """The running application called name, read without a cache, so that
    every state and value is asked of the program when it is read."""
    def found():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        return None

    app = wait_until(found, "the application " + name)
    app.set_cache_mask(Atspi.Cache.NONE)
    return app


def role_name(role):
    return Atspi.role_get_name(role)


def find(root, role, name=None):
    """The first object under root (depth first) with role and, if given,
    name; None if there is none."""
    for child in root:
        if child is None:
            continue
        if child.getRole() == role and (name is None or child.name == name):
            return child
        inner = find(child, role, name)
        if inner is not None:
            return inner
    return None


def find_all(root, role):
    """Every object under root with role, depth first."""
    found = []
    for child in root:
        if child is None:
            continue
        if child.getRole() == role:
            found.append(child)
        found.extend(find_all(child, role))
    return found


def wait_for(root, role, name, deadline=DEADLINE):
    """The object under root with role and name, once it is there."""
    return wait_until(lambda: find(root, role, name), "%s %r" % (role_name(role), name), deadline)


# A menu's item by the role that tells whether it can be checked: where the
# bridge drops the checkable state, a checkable item is a check box
# (CheckableItemRole, platform/accessibleversions.h).
MENU_ITEM_ROLES = (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_MENU_ITEM)


def find_menu_item(root, name):
    """The menu item under root called name, whatever role tells that it
    can be checked; None if there is none."""
    for role in MENU_ITEM_ROLES:
        item = find(root, role, name)
        if item is not None:
            return item
    return None


def states(obj):
    return set(obj.getState().getStates())


def wait_state(obj, state, present=True):
    """Waits until obj has state (or, with present False, has not)."""
    wait_until(lambda: (state in states(obj)) == present,
               "%r %s %s" % (obj.name, "to be" if present else "not to be", pyatspi.stateToString(state)))


def value(obj):
    return obj.queryValue().currentValue


def attributes(obj):
    return dict(item.split(":", 1) for item in obj.getAttributes())


def action_names(obj):
    actions = obj.queryAction()
    return [actions.getName(i) for i in range(actions.nActions)]


def do_action(obj, name):
    """Performs obj's action called name, as an assistive technology's
    command does."""
    actions = obj.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == name:
            actions.doAction(i)
            return
    raise Failure("%r has no action %s (it has %s)" % (obj.name, name, action_names(obj)))


def text(obj):
    content = obj.queryText()
    return content.getText(0, content.characterCount)


def toolkit_version(app):
    return tuple(int(part) for part in app.toolkitVersion.split(".")[:2])


# ---------------------------------------------------------------- events


class Events:
    """The events of the given types (e.g. "object:state-changed:checked"),
    each kept as it arrived: its type, source, details and the source's name
    and role at that moment."""

    def __init__(self, *types):
        self._seen = []
        for kind in types:
            pyatspi.Registry.registerEventListener(self._record, kind)

    def _record(self, event):
        try:
            name, role = event.source.name, event.source.getRole()
        except GLib.Error:
            name, role = None, None
        self._seen.append({"type": event.type, "source": event.source, "name": name, "role": role,
                           "detail1": event.detail1, "data": event.any_data})

    def clear(self):
        pump()
        self._seen.clear()

    def count(self, **match):
        """How many events since the last clear() have fields equal to
        match."""
        pump()
        return sum(all(event[key] == wanted for key, wanted in match.items()) for event in self._seen)

    def names(self, **match):
        """The source names of the events since the last clear() whose
        fields equal match."""
        pump()
        return [event["name"] for event in self._seen
                if all(event[key] == wanted for key, wanted in match.items())]

    def wait(self, what, **match):
        """The first event since the last clear() whose fields equal match
        (type, name, role, detail1, source); Failure naming what and the
        events seen when none comes."""
        def matches(event):
            return all(event[key] == wanted for key, wanted in match.items())

        try:
            return wait_until(lambda: next(filter(matches, self._seen), None), what)
        except Failure:
            seen = ["%s %s %r %s" % (e["type"], role_name(e["role"]) if e["role"] is not None else "?",
                                     e["name"], e["detail1"]) for e in self._seen[-12:]]
            raise Failure("no event: %s; the last events were: %s" % (what, "; ".join(seen) or "none"))


# ---------------------------------------------------------------- input


def key(*names):
    """Presses the keys (xdotool names, e.g. "Tab", "shift+Tab") one after
    another, in the window that has the focus."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def click(obj):
    """A left click in the middle of obj, where a screen reader's review
    cursor clicks."""
    extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


# ---------------------------------------------------------------- clicks by name

# The kinds of control that click_command finds.
KINDS = {
    "button": lambda window, name: find(window, pyatspi.ROLE_PUSH_BUTTON, name),
    "menu-item": find_menu_item,
}


def shown_window(app, title):
    """The application's shown window (frame or dialog) called title, if
    any."""
    for window in app:
        if window is not None and window.name == title and pyatspi.STATE_SHOWING in states(window):
            return window
    return None


def click_command(program, title, kind, name):
    """A left click in the middle of the control called name, of kind
    "button" (a push button: the buttons and the swatches) or "menu-item"
    (an item of a menu or the menu bar, checkable or not), in the shown
    window whose title is title, once it is there and shown; Failure when
    none comes."""
    app = application(program)

    def shown_control():
        window = shown_window(app, title)
        control = window and KINDS[kind](window, name)
        return control if control is not None and pyatspi.STATE_SHOWING in states(control) else None

    click(wait_until(shown_control, "%s %r shown in %r" % (kind, name, title)))
