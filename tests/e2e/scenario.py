# SPDX-License-Identifier: MIT
"""Tintbox as a person uses it, written once and run by every launch
(conftest.py picks the launch's adapter): the Debian-linked build on X
(launch_x11), the portable build in a Debian system without Qt
(launch_bare) and the Windows build under Wine, with a window manager and
in Wine's virtual desktop (launch_wine).

The steps: the main window at its designed place; the dialog opened by
the picture button (mouse and Space) and by the menu (mouse and access
keys); a swatch, the tracks by keys, the colour chooser (its fields typed
into, confirmed and cancelled); each way of closing the dialog and the
result box; the result box's text selected and copied with Ctrl+C onto
the clipboard, and the compose key typing into it; "Retain color
setting"; "Always on top" against another program's window and the
program's own dialogs; and the end, every way of closing the main window
ending the process with exit code 0.

What a launch cannot do or see it lacks in its `can` set, and the step
(or the part of one) that needs it is skipped there, saying so. Where a
launch adds readings of its own platform (the Win32 owner and task-bar
entries under Wine, the X properties on X), the steps call its check(MOMENT)
at the moments named in launch_x11.X11Launch.check. Every place clicked or
compared comes from the forms' layout table (tests/common/layout.py) or
from the running program; none is typed here.
"""

import pytest

from xdesktop import wait_until

MAIN = "Tintbox 1.1"
DIALOG = "Light Color Selection"
RESULT = "Quake color string"

# The controls the steps click: the name a person sees (the accessible
# name) with the form and the object name the layout table gives it.
CONTROLS = {
    "Get Color": ("Form1", "GetColorBtn"),
    "OK": ("GetColorForm", "BitBtn2"),
    "Color Dialog": ("GetColorForm", "BitBtn3"),
    "Silver": ("GetColorForm", "Panel7"),
    "Dark red": ("GetColorForm", "Panel14"),
}

# The Edit menu's items by keys: their access keys, or the arrows to an
# item that has none.
MENU_KEYS = {
    "Get Color": ("alt+e", "g"),
    "Retain color setting": ("alt+e", "Down", "Return"),
    "Always on top": ("alt+e", "a"),
}

WHITE = "1.000000 1.000000 1.000000"


# ------------------------------------------------------------ a person's moves


def click(app, title, name):
    form, control = CONTROLS[name]
    app.click(title, name, form, control)


def menu_item(app, name, by_mouse):
    """Chooses the Edit menu's item name: with the mouse where the launch
    knows the menu's places, else by its keys."""
    if by_mouse and "menu-places" in app.can:
        app.click_menu(name)
    else:
        app.key(*MENU_KEYS[name])


def open_dialog(app, way):
    """Opens the selection dialog by way ("button", "space", "keys",
    "mouse") from the active main window; the first time, its size and
    place are the layout table's."""
    app.wait_active(app.main)
    if way == "button":
        click(app, MAIN, "Get Color")
    elif way == "space":
        app.key("space")
    else:
        menu_item(app, "Get Color", by_mouse=way == "mouse")
    dialog = app.wait_window(DIALOG)
    app.wait_active(dialog)
    if not app.seen.get("dialog"):
        app.seen["dialog"] = True
        expect_size_and_place(app, dialog, "GetColorForm", whole_client=True)
    app.check("dialog")
    return dialog


def expect_size_and_place(app, window, form, whole_client):
    """The window's client area has the form's size (its width alone for
    the main window, whose height has the menu bar too), and its frame is
    at the form's designed place, to within what the launch allows."""
    width, height = app.client(window)[2:]
    table = app.layout.client(form)
    assert (width, height) == table if whole_client else width == table[0], \
        "%s's client area is %dx%d, the table's %dx%d" % (form, width, height, *table)
    print("   %s: client area %dx%d at %d pixels per inch" % (form, width, height, app.layout.density))
    x, y = app.frame(window)[:2]
    left, top = app.layout.place(form)
    (low_x, high_x), (low_y, high_y) = app.place_slack(form)
    assert low_x <= x - left <= high_x and low_y <= y - top <= high_y, \
        "%s's frame at %d,%d, designed at %d,%d" % (form, x, y, left, top)


def expect_result(app, text, close):
    """The result box is shown, active, with its text selected: Ctrl+C puts
    text on the clipboard (read while the program runs); close ("enter",
    "esc", "alt+f4", "close-box") closes it, and with it the dialog."""
    result = app.wait_window(RESULT)
    app.wait_active(result)
    app.check("result")
    app.key("ctrl+c")
    wait_until(lambda: app.clipboard() == text,
               lambda: "the clipboard to hold %r (it has %r)" % (text, app.clipboard()))
    print("   copied %r" % text)
    {"enter": lambda: app.key("Return"), "esc": lambda: app.key("Escape"),
     "alt+f4": lambda: app.key("alt+F4"), "close-box": lambda: app.close_box(result)}[close]()
    app.wait_gone(result)
    app.wait_gone(app.window(DIALOG) or result)
    app.wait_active(app.main)


def expect_no_result(app):
    """After a cancelled selection: the dialog is gone, no result box comes,
    and the main window is active; where the launch sees the program's
    popup menu, the main window answers Alt+E with it, which it could not
    while a modal box were open."""
    wait_until(lambda: app.window(DIALOG) is None, "the dialog to close")
    app.wait_active(app.main)
    if "menu-popup" in app.can:
        app.key("alt+e")
        menu = wait_until(app.popup, "the Edit menu (a modal box open?)")
        app.key("Escape")
        app.wait_gone(menu)
        app.wait_active(app.main)
    assert app.window(RESULT) is None, "a result box is shown"


def open_chooser(app):
    click(app, DIALOG, "Color Dialog")
    chooser = app.wait_window(app.chooser_title)
    app.wait_active(chooser)
    app.check("chooser")
    return chooser


def close_chooser(app, chooser, key):
    app.key(key)
    app.wait_gone(chooser)
    app.wait_active(app.window(DIALOG))
    app.check("chooser closed")


def expect_chooser_colour(app, rgb):
    """Where the launch reads the chooser's fields, they show rgb."""
    if "chooser-read" in app.can:
        wait_until(lambda: app.chooser_colour() == rgb,
                   lambda: "the chooser to show %s (it shows %s)" % (rgb, app.chooser_colour()))


# ------------------------------------------------------------------ the steps

STEPS = []


def step(title, needs=()):
    """Adds the function below as the scenario's next step; it is skipped
    on a launch that lacks any of needs."""
    def add(function):
        STEPS.append(pytest.param(function, set(needs), id=title))
        return function
    return add


@step("the main window opens at its designed place, active, not on top")
def main_window(app):
    app.start()
    assert app.owns(app.main), "the window is not the program's"
    app.wait_active(app.main)
    assert not app.on_top(app.main), "on top at start"
    expect_size_and_place(app, app.main, "Form1", whole_client=False)
    app.place = app.frame(app.main)
    app.check("main")


@step("the picture button, Enter on OK, Ctrl+C, the result box closed with Esc")
def picture_button(app):
    open_dialog(app, "button")
    app.key("Return")
    expect_result(app, WHITE, "esc")


@step("the compose key types into the result box's field", needs={"compose"})
def compose_key(app):
    # Compose, apostrophe, e: é in place of the selected text, through the
    # compose input context (Qt's plugin; linked into the portable build).
    open_dialog(app, "keys")
    app.key("Return")
    result = app.wait_window(RESULT)
    app.wait_active(result)
    app.key("Multi_key", "apostrophe", "e")
    app.key("ctrl+a", "ctrl+c")
    wait_until(lambda: app.clipboard() == "é", lambda: "\"é\" in the field (it has %r)" % app.clipboard())
    app.key("Escape")
    app.wait_gone(result)
    app.wait_active(app.main)


@step("Alt+E G, the silver swatch, OK clicked, the result box closed with Enter")
def silver_swatch(app):
    open_dialog(app, "keys")
    click(app, DIALOG, "Silver")
    click(app, DIALOG, "OK")
    expect_result(app, "0.750000 0.750000 0.750000", "enter")


@step("Space on the button, the tracks by keyboard, Enter on a track, the result box closed with Alt+F4")
def tracks_by_keys(app):
    open_dialog(app, "space")
    # The focus on OK (clicked last): Tab to tRed, tGreen, tBlue.
    app.key("Tab", "Tab", "Tab", "Down", "Down", "Tab", "End", "Tab", "Next")
    app.key("Return")
    expect_result(app, "0.900000 0.000000 0.900000", "alt+f4" if "alt+f4" in app.can else "enter")


@step("the menu item by mouse, the dark red swatch, Up on the green track, the result box's close box",
      needs={"menu-places", "close-box"})
def menu_by_mouse(app):
    open_dialog(app, "mouse")
    click(app, DIALOG, "Dark red")
    app.key("shift+Tab", "Up")
    app.key("Return")
    expect_result(app, "0.750000 0.050000 0.000000", "close-box")


@step("the chooser: its HTML field, confirmed with Enter", needs={"chooser-html"})
def chooser_html(app):
    open_dialog(app, "keys")
    chooser = open_chooser(app)
    app.chooser_html("#6496c8")
    close_chooser(app, chooser, "Return")
    click(app, DIALOG, "OK")
    expect_result(app, "0.350000 0.550000 0.750000", "enter")


@step("the chooser: its red, green and blue fields, confirmed with Enter; the preview takes the colour")
def chooser_fields(app):
    open_dialog(app, "keys")
    chooser = open_chooser(app)
    expect_chooser_colour(app, (255, 255, 255))
    app.chooser_rgb(200, 150, 100)
    expect_chooser_colour(app, (200, 150, 100))
    close_chooser(app, chooser, "Return")
    if "pixels" in app.can:
        wait_until(lambda: app.preview() == (200, 150, 100), lambda: "the preview in 200 150 100 (it is %s)" % (app.preview(),))
    click(app, DIALOG, "OK")
    expect_result(app, "0.750000 0.550000 0.350000", "enter")


@step("the chooser on the dialog's colour, cancelled: tracks 1, 4, 10 become 2, 4, 11")
def chooser_cancelled(app):
    open_dialog(app, "keys")
    # The focus on OK (clicked last): Tab to the tracks, which go to 1, 4, 10.
    app.key("Tab", "Tab", "Tab", "Down", "Tab", "Next", "Next", "Tab", "Next", "Next", "Next", "Next", "Next")
    chooser = open_chooser(app)
    expect_chooser_colour(app, (242, 204, 127))
    close_chooser(app, chooser, "Escape")
    click(app, DIALOG, "OK")
    expect_result(app, "0.900000 0.800000 0.450000", "enter")


@step("the chooser's custom colours: one confirmed is offered again, one added and cancelled is not; OK",
      needs={"custom-colours"})
def custom_colours(app):
    open_dialog(app, "keys")
    chooser = open_chooser(app)
    app.chooser_rgb(100, 150, 200)
    app.chooser_add_custom()
    close_chooser(app, chooser, "Return")
    chooser = open_chooser(app)
    app.chooser_pick_custom()
    expect_chooser_colour(app, (100, 150, 200))
    app.chooser_rgb(10, 20, 30)
    app.chooser_add_custom()
    # It went into the first box, the one picked.
    app.chooser_pick_custom()
    expect_chooser_colour(app, (10, 20, 30))
    close_chooser(app, chooser, "Escape")
    chooser = open_chooser(app)
    app.chooser_pick_custom()
    expect_chooser_colour(app, (100, 150, 200))
    close_chooser(app, chooser, "Escape")
    # The dialog kept the colour confirmed first (tracks 13, 9, 5), and OK
    # has the focus again, as the steps after this one expect.
    click(app, DIALOG, "OK")
    expect_result(app, "0.350000 0.550000 0.750000", "enter")


@step("cancel: the dialog's close box", needs={"close-box"})
def dialog_close_box(app):
    dialog = open_dialog(app, "keys")
    app.close_box(dialog)
    expect_no_result(app)


@step("Retain color setting (by mouse where it can): a use cancelled with Alt+F4 keeps its moves")
def retain_on(app):
    # A use cancelled with Esc while the setting is off: it leaves the
    # tracks at full intensity, where each use starts then.
    open_dialog(app, "keys")
    app.key("Escape")
    expect_no_result(app)
    menu_item(app, "Retain color setting", by_mouse=True)
    open_dialog(app, "keys")
    # The tracks as that use left them; the focus on OK (clicked last): to
    # tRed, all the way down, then Alt+F4, which cancels through the window
    # manager, the program running on.
    app.key("Tab", "Tab", "Tab", "End")
    app.key("alt+F4" if "alt+f4" in app.can else "Escape")
    expect_no_result(app)
    open_dialog(app, "keys")
    app.key("Return")
    expect_result(app, "0.000000 1.000000 1.000000", "enter")


@step("Retain color setting off again (by keys): the next use starts at full intensity")
def retain_off(app):
    menu_item(app, "Retain color setting", by_mouse=False)
    open_dialog(app, "keys")
    app.key("Return")
    expect_result(app, WHITE, "enter")


def expect_in_place(app):
    assert app.frame(app.main) == app.place, \
        "the main window moved from %s to %s" % (app.place, app.frame(app.main))


@step("Always on top (Alt+E A): above another program's window, in place, the same window")
def on_top(app):
    app.key(*MENU_KEYS["Always on top"])
    wait_until(lambda: app.on_top(app.main), "the main window on top")
    if "other-program" in app.can:
        other = app.other_program()
        app.raise_window(other)
        wait_until(lambda: app.stacked_above(app.main, other), "the main window above the other program's")
    expect_in_place(app)
    assert app.window(MAIN) == app.main, "the main window was made again"
    app.activate(app.main)


@step("Always on top: above its own dialog, chooser and result box, which stay ordinary windows")
def on_top_of_own_windows(app):
    dialog = open_dialog(app, "keys")
    assert not app.on_top(dialog), "the dialog is on top"
    app.check("dialog on top", dialog=dialog)
    wait_until(lambda: app.stacked_above(app.main, dialog), "the main window above the dialog")
    chooser = open_chooser(app)
    wait_until(lambda: app.stacked_above(app.main, chooser), "the main window above the chooser")
    close_chooser(app, chooser, "Escape")
    click(app, DIALOG, "OK")
    result = app.wait_window(RESULT)
    wait_until(lambda: app.stacked_above(app.main, result), "the main window above the result box")
    expect_result(app, WHITE, "enter")


@step("Always on top off (by mouse where it can): ordinary stacking, the active dialog above the main window")
def on_top_off(app):
    menu_item(app, "Always on top", by_mouse=True)
    wait_until(lambda: not app.on_top(app.main), "the main window not on top")
    app.check("off top")
    if "other-program" in app.can:
        other = app.other_program()
        app.activate(other)
        wait_until(lambda: app.stacked_above(other, app.main), "the other program's window above the main window")
        app.activate(app.main)
    expect_in_place(app)
    assert app.window(MAIN) == app.main, "the main window was made again"
    dialog = open_dialog(app, "keys")
    wait_until(lambda: app.stacked_above(dialog, app.main), "the active dialog above the main window")
    app.check("off top")
    app.key("Escape")
    expect_no_result(app)


@step("Always on top toggled twelve times (Alt+E A): no drift of the place or the size")
def on_top_toggled(app):
    for toggle in range(1, 13):
        app.key(*MENU_KEYS["Always on top"])
        wanted = toggle % 2 == 1
        wait_until(lambda: app.on_top(app.main) == wanted, "toggle %d: on top %s" % (toggle, wanted))
        expect_in_place(app)


@step("the task-bar entry: disabled while the dialog runs, its Close refused then; activate, minimize, restore",
      needs={"task-bar"})
def task_bar(app):
    open_dialog(app, "keys")
    app.check("task-bar dialog")
    app.key("Escape")
    expect_no_result(app)
    app.check("task-bar main")


@step("the end: each way of closing the main window ends the program with exit code 0")
def the_end(app):
    app.check("end")
    for run, way in enumerate(app.closing_ways):
        if run:
            app.start()
            app.wait_active(app.main)
        print("   closing by %s" % way)
        app.close_main(way)
        code = app.exit_code()
        assert code == 0, "closed by %s, the program ended with %s" % (way, code)
    app.check("ended")


@pytest.mark.parametrize("scenario_step, needs", STEPS)
def test_scenario(app, scenario_step, needs):
    missing = needs - app.can
    if missing:
        pytest.skip("the %s launch cannot: %s" % (app.name, ", ".join(sorted(missing))))
    try:
        scenario_step(app)
    except AssertionError:  # a Failure too
        app.failed()
        raise
