// SPDX-License-Identifier: MIT
// Announcements: a text a screen reader speaks at once, wherever the focus
// is (how the bridges differ in that, and why a notification becoming shown
// is the way: platform/accessibleversions.h).
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// Has a screen reader speak Text at once, whatever has the focus: Window's
// notification (an object of no size, made on the first call and owned by
// Window) takes Text as its name and is reported as shown. It counts as the
// application's, among nobody's children, so that a reader says no window
// name before it and shows it in no review of the window. Nothing is sent
// while no assistive technology listens.
void Announce(QWidget* Window, const QString& Text);

// The interface of a window's notification, or null for any other object.
QAccessibleInterface* AnnouncementInterface(QObject* Object);
