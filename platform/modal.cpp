// SPDX-License-Identifier: MIT
#include "platform/modal.h"

#include "platform/application.h"
#include "platform/form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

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
    Window->move(CentredPlace(Window->size(), Screen->availableGeometry()));
}

QPoint CentredPlace(QSize Size, const QRect& Area)
{
    QRect Frame(QPoint(0, 0), Size);
    Frame.moveCenter(Area.center());
    return Frame.topLeft();
}

void SetModalOwner([[maybe_unused]] QWidget* Window)
{
#ifdef Q_OS_WIN
    QWidget* Main = Application ? Application->MainForm() : nullptr;
    if (!Main || Main == Window)
        return;
    // Both native windows must exist for the one to own the other; Qt's
    // windows platform makes the owner the window's GWLP_HWNDPARENT.
    Main->winId();
    Window->winId();
    Window->windowHandle()->setTransientParent(Main->windowHandle());
#endif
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
