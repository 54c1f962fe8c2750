// SPDX-License-Identifier: MIT
// What a user does to a window from a test, and how a test names what it
// finds there.
//
//  Key(Key, Modifiers)  a key to the focused control, as the keyboard gives
//                       it.
//  Click(Widget)        a left click at the middle of Widget.
//  Named<T>(In, Name)   the child of In with that object name; a missing
//                       one ends the test run (a renamed control in the
//                       design is a broken test, not a failing one).
//  Hex(Color)           a TColor as text, 0x and eight hex digits, so that
//                       a failed comparison shows both colours readably.
#pragma once

#include "platform/tcolor.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testing {

inline void Key(int KeyCode, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(KeyCode), Modifiers);
}

inline void Click(QWidget* Widget)
{
    QTest::mouseClick(Widget, Qt::LeftButton, Qt::NoModifier, Widget->rect().center());
}

template <class T = QWidget> T* Named(const QObject* In, const QString& Name)
{
    T* Found = In->findChild<T*>(Name);
    if (!Found)
        qFatal("no control %s", qPrintable(Name));
    return Found;
}

inline QString Hex(TColor Color)
{
    return QStringLiteral("0x%1").arg(Color, 8, 16, QLatin1Char('0'));
}

} // namespace testing
