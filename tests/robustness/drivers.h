// SPDX-License-Identifier: MIT
// How the random-use test's actions reach the windows, as a user gives them:
// keys to the focused control, clicks that the window system delivers, the
// menu by mouse and by keys, and the tracks' parts where the style draws
// them.
#pragma once

#include "common/input.h"
#include "common/modal.h"
#include "platform/modal.h"
#include "robustness/model.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QApplication>
#include <QMenu>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

namespace randomuse {

// Keys go to the focused control of the active window, as a keyboard's do.
inline void KeyToFocus(const Press& P)
{
    QWidget* Target = QApplication::focusWidget();
    if (!Target)
        Target = QApplication::activeWindow();
    QVERIFY2(Target, "no window has the keyboard");
    QTest::keyClick(Target, P.Key, P.Modifiers);
}

// A click that the window system delivers: blocked while a modal window of
// the program runs over that window.
inline void SystemClick(QWidget* Control)
{
    QWindow* Window = Control->window()->windowHandle();
    QVERIFY(Window);
    QTest::mouseClick(
        Window, Qt::LeftButton, Qt::NoModifier, Control->mapTo(Control->window(), Control->rect().center()));
}

// The main window active for the keys, as the user's click into it makes
// it. False when it was already.
inline bool ActivateMain()
{
    if (QApplication::activeWindow() == Form1)
        return false;
    ActivateForm(Form1);
    [] { QVERIFY(testing::WaitActive(Form1)); }();
    return true;
}

// "&Edit" opened by the mouse: the pointer onto its title and a click there.
inline void OpenMenuByMouse()
{
    TMainMenu* Bar = Form1->MainMenu1;
    const QPoint Title = Bar->actionGeometry(Form1->File1->menuAction()).center();
    testing::PointAt(Bar, Title);
    QTest::mouseClick(Bar, Qt::LeftButton, Qt::NoModifier, Title);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(Form1->File1));
}

// A click into the open menu at At (in the menu's own pixels): on an item,
// or beside the menu, which closes it.
inline void ClickOpenMenu(QPoint At)
{
    QTest::mouseClick(Form1->File1, Qt::LeftButton, Qt::NoModifier, At);
}

// An item of "&Edit" chosen by the mouse, as a hand does (ChooseByMouse).
inline void ClickMenuItem(QAction* Item)
{
    OpenMenuByMouse();
    if (!QTest::currentTestFailed())
        testing::ChooseByMouse(Form1->File1, Item);
}

// "&Edit" opened by Alt+E (the main window active first); then Then's keys
// to the menu.
inline void MenuKeys(std::initializer_list<Press> Then)
{
    QTest::keyClick(Form1, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(Form1->File1));
    for (const Press& P : Then)
        QTest::keyClick(Form1->File1, P.Key, P.Modifiers);
}

// The style option a slider paints itself with. QSlider::initStyleOption is
// protected; a pointer to it, taken in a derived class, calls it on any
// slider.
struct SliderOption : QSlider {
    static void Of(const QSlider* Slider, QStyleOptionSlider* Option)
    {
        (Slider->*(&SliderOption::initStyleOption))(Option);
    }
};

// A part of Track as the style draws it with the thumb at Value.
inline QRect TrackPart(const TTrackBar* Track, QStyle::SubControl Part, int Value)
{
    QStyleOptionSlider Option;
    SliderOption::Of(Track, &Option);
    Option.sliderPosition = Value;
    Option.sliderValue = Value;
    return Track->style()->subControlRect(QStyle::CC_Slider, &Option, Part, Track);
}

inline QRect HandleAt(const TTrackBar* Track, int Value)
{
    return TrackPart(Track, QStyle::SC_SliderHandle, Value);
}

inline QRect GrooveOf(const TTrackBar* Track)
{
    return TrackPart(Track, QStyle::SC_SliderGroove, Track->Position());
}

} // namespace randomuse
