// SPDX-License-Identifier: MIT
// What the platform's windows and controls tell assistive technology, each
// read through the control's public API (the factory:
// platform/accessibility.h; where the Qt versions differ:
// platform/accessibleversions.h):
//  - a TForm is a window, with bsDialog a dialog; a QDialog (the query box,
//    the colour chooser) is a dialog; either is modal while it is shown
//    modally, and is named by its caption (its accessible name, where one is
//    set), whether shown, hidden or minimised;
//  - a TPanel has the role and texts TPanel::AccessibleRole and
//    AccessibleText give, and a swatch the press action, which clicks it
//    (TPanel::Click);
//  - a TTrackBar is a slider whose value is its reading (TTrackReading,
//    below): the minimum and maximum are the readings of the ends, the
//    increment the reading's range over the number of LineSize steps, and a
//    value set from outside (and so the increase and decrease actions the
//    bridges build on it) moves the thumb to the position whose reading is
//    nearest, as the user's move (TTrackBar::UserMove);
//  - every control of a window that another modal run has disabled
//    (TModalBlock, platform/modal.h) reports itself disabled, offers no
//    action and does nothing when one is invoked all the same: Qt's buttons
//    do so themselves, a swatch and a track by the platform's rules
//    (TPanel::Click, TTrackBar::UserMove).
#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class TTrackBar;

// What assistive technology reads of a track: a number and a text for each
// position, Value strictly rising or strictly falling from Min to Max.
// Without a reading of its own the number is the Position itself and the
// text its digits; a form whose positions stand for something else gives
// its own (the dialog's tracks read as intensities, ui/getcolor.cpp).
struct TTrackReading {
    std::function<double(int Position, int Max)> Value;
    std::function<QString(int Position, int Max)> Text;
};

// Gives Track its reading, kept with the track for as long as it lives.
void SetTrackReading(TTrackBar& Track, TTrackReading Reading);

// The interface of a window or control above, or null for any other object
// (ClassName and Object as QAccessible's factory is given them).
QAccessibleInterface* ControlInterface(const QString& ClassName, QObject* Object);
