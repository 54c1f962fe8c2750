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
    Window->move(CentredPlace(Window->size(), Screen->availableGeometry()));
}

QPoint CentredPlace(QSize Size, const QRect& Area)
{
    QRect Frame(QPoint(0, 0), Size);
    Frame.moveCenter(Area.center());
    return Frame.topLeft();
}

namespace {

TModalBlockedWindow& BlockedWindow()
{
    static TModalBlockedWindow Switch;
    return Switch;
}

} // namespace

void SetModalBlockedWindow(TModalBlockedWindow Switch)
{
    BlockedWindow() = std::move(Switch);
}

TModalBlock::TModalBlock(QWidget* Window)
{
    const bool WindowEnabled = Window && Window->isEnabled();
    // A window disabled with its parent is not counted: it comes back with
    // its parent.
    for (QWidget* Other : QApplication::topLevelWidgets()) {
        if (Other == Window || !Other->isVisible() || !Other->isEnabled())
            continue;
        FDisabled.push_back({ Other, Other->focusWidget() });
        Other->setEnabled(false);
    }
    if (WindowEnabled && !Window->isEnabled())
        Window->setEnabled(true);
    if (const TModalBlockedWindow& Switch = BlockedWindow())
        FBlockedWindowWasEnabled = Switch(false);
}

TModalBlock::~TModalBlock()
{
    if (const TModalBlockedWindow& Switch = BlockedWindow(); Switch && FBlockedWindowWasEnabled)
        Switch(true);
    for (auto Entry = FDisabled.rbegin(); Entry != FDisabled.rend(); ++Entry) {
        QWidget* Window = Entry->Window.data();
        if (!Window)
            continue;
        Window->setEnabled(true);
        QWidget* Focus = Entry->Focus.data();
        if (Focus && !Window->focusWidget() && Focus->window() == Window && Focus->isEnabled())
            Focus->setFocus(Qt::OtherFocusReason);
    }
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
