// SPDX-License-Identifier: MIT
// What a user does to a window from a test, and how a test names what it
// finds there.
//
//  Key(Key, Modifiers)  a key to the focused control, as the keyboard gives
//                       it.
//  Click(Widget)        a left click at the middle of Widget.
//  PointAt(Widget, At)  the mouse pointer moved to At in Widget, without a
//                       button, as a hand moves it.
//  ChooseByMouse(Menu, Item)
//                       Item of the open Menu chosen as a hand does it: the
//                       pointer moves onto the item, then clicks there.
//  Named<T>(In, Name)   the child of In with that object name; a missing
//                       one ends the test run (a renamed control in the
//                       design is a broken test, not a failing one),
//                       saying where the test asked for it.
//  Hex(Color)           a TColor as text, 0x and eight hex digits, so that
//                       a failed comparison shows both colours readably.
#pragma once

#include "common/report.h"
#include "platform/tcolor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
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

// QTest sends a widget's button events straight to it, but a move without a
// button goes through the window system (QCursor::setPos), so Qt knows where
// the pointer is, as it does for a real mouse.
inline void PointAt(QWidget* Widget, QPoint At)
{
    QTest::mouseMove(Widget, At);
}

// An open menu takes a click on an item only once the pointer has moved
// since the menu opened (QMenuPrivate::hasMouseMoved: more than the drag
// distance from where the pointer was at the popup), so that the release of
// the press that opened a menu chooses nothing. Qt 6.8 checks it on the
// press and on the release, Qt 6.4 only on moves: a click sent without a
// move closes the menu on 6.8. With the move, as with a hand, both take it.
inline void ChooseByMouse(QMenu* Menu, QAction* Item)
{
    const QPoint At = Menu->actionGeometry(Item).center();
    PointAt(Menu, At);
    QTest::mouseClick(Menu, Qt::LeftButton, Qt::NoModifier, At);
}

template <class T = QWidget> T* Named(const QObject* In, const QString& Name, Here Where = Here::current())
{
    T* Found = In->findChild<T*>(Name);
    if (!Found)
        qFatal(
            "%s:%u: no control %s", Where.file_name(), static_cast<unsigned>(Where.line()), qPrintable(Name));
    return Found;
}

inline QString Hex(TColor Color)
{
    return QStringLiteral("0x%1").arg(Color, 8, 16, QLatin1Char('0'));
}

} // namespace testing
