// SPDX-License-Identifier: MIT
// What the platform's windows and controls tell assistive technology where
// Qt's own accessible interfaces would say less or otherwise, and the one
// place that knows how the Qt versions the project builds on differ in
// that, their AT-SPI bridges (Debian's qt6-base 6.4.2, 6.8.2 and 6.11.2,
// src/gui/accessible/linux) and their widgets' interfaces
// (src/widgets/accessible).
//
// The interfaces, given by one factory that every control of the platform
// installs as it is made (InstallPlatformAccessibility):
//  - a TForm is a window, with bsDialog a dialog; a QDialog (the query box,
//    the colour chooser) is a dialog; either is modal while it is shown
//    modally, and is named by its caption (its accessible name, where one is
//    set), whether shown, hidden or minimised. Qt's own interface names a
//    window otherwise from version to version: 6.4 and 6.8 by its caption,
//    but a minimised one by its icon text, which is most often empty; 6.11
//    by the title that the window system holds for it (QPlatformWindow::
//    windowTitle), so not at all before the window is first shown (the
//    hidden dialog), and where the application has a display name, with
//    that name added. The platform's captions carry no "[*]" mark;
//  - a TPanel has the role and texts TPanel::AccessibleRole and
//    AccessibleText give, and a swatch the press action, which clicks it;
//  - a TTrackBar is a slider whose value is its reading (TTrackReading,
//    platform/trackbar.h); a value set from outside, and so the increase and
//    decrease actions the bridges build on it, is the user's move
//    (TTrackBar::UserMove);
//  - the menus of a TMainMenu, their items and the items of its bar take the
//    place of Qt's own: an item that can be checked says so and whether it
//    is, and has the press action like every other item (a bar's item the
//    show-menu action); while its menu or bar is disabled (its form, during
//    another window's modal run) an item is disabled and offers no action;
//  - every control of a window that another modal run has disabled
//    (TModalBlock, platform/modal.h) reports itself disabled, offers no
//    action and does nothing when one is invoked all the same: Qt's buttons
//    do so themselves, a swatch and a track by the platform's rules
//    (TPanel::Click, TTrackBar::UserMove).
//
// Where the bridges differ:
//  - the checkable state: 6.4's bridge drops it (spiStatesFromQState maps
//    checked but not checkable), so an unchecked option sounds like a
//    command; 6.8's passes it on. Neither maps a role to "check menu item".
//    Under a bridge that drops it, a checkable menu item takes the role
//    CheckBox, which says it all by itself (CheckableItemRole); Qt's menus
//    would not count a child of that role as theirs, hence the menus' own
//    interfaces;
//  - a text for a value: only Qt 6.8 has an attributes interface, whose
//    custom attributes its bridge passes on as they are; "valuetext" is the
//    one screen readers speak in place of the number (Orca does). Under
//    6.4 a screen reader writes the number itself; Orca writes as many
//    decimals as the increment has;
//  - announcements: a description change carries its new text under 6.8's
//    bridge but only the object under 6.4's, which Orca 43 then drops;
//    6.8's announcement event is one that Orca 43 does not listen for. What
//    both bridges pass on alike, and Orca speaks wherever the focus is, is
//    a notification becoming shown: Announce uses that under every version,
//    so that no reader hears an announcement twice.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// Installs the platform's factory of accessible interfaces (above), once;
// every later call does nothing. The platform's controls, forms and the
// query box call it when they are made.
void InstallPlatformAccessibility();

// The role of a menu item that can be checked (see above): CheckBox under an
// AT-SPI bridge that drops the checkable state, else MenuItem.
QAccessible::Role CheckableItemRole();

// Has a screen reader speak Text at once, whatever has the focus: Window's
// notification (an object of no size, made on the first call and owned by
// Window) takes Text as its name and is reported as shown. It counts as the
// application's, among nobody's children, so that a reader says no window
// name before it and shows it in no review of the window. Nothing is sent
// while no assistive technology listens.
void Announce(QWidget* Window, const QString& Text);
