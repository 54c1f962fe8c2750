// SPDX-License-Identifier: MIT
#include "platform/modal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

void ActivateForm(QWidget* Window)
{
    Window->activateWindow();
}

QScreen* WorkScreen(const QWidget* Owner)
{
    if (Owner)
        if (QScreen* Screen = Owner->screen())
            return Screen;
    if (const QWindow* Focus = QGuiApplication::focusWindow())
        if (QScreen* Screen = Focus->screen())
            return Screen;
    return QGuiApplication::primaryScreen();
}

void CentreOnScreen(QWidget* Window, const QScreen* Screen)
{
    if (!Screen)
        return;
    QRect Frame(QPoint(0, 0), Window->size());
    Frame.moveCenter(Screen->availableGeometry().center());
    Window->move(Frame.topLeft());
}

TModalReturn::TModalReturn()
    : TModalReturn(QApplication::activeWindow())
{
}

TModalReturn::TModalReturn(QWidget* Window)
    : FWindow(Window)
    , FFocus(QApplication::focusWidget())
{
}

void TModalReturn::Restore() const
{
    // One read of each guarded pointer: the checks and the uses see the same
    // widget (and the optimiser can see that it is not null).
    QWidget* Window = FWindow.data();
    if (!Window || !Window->isVisible())
        return;
    ActivateForm(Window);
    if (QWidget* Focus = FFocus.data(); Focus && Focus->window() == Window && !Focus->hasFocus())
        Focus->setFocus(Qt::ActiveWindowFocusReason);
}
