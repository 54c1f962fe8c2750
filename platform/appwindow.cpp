// SPDX-License-Identifier: MIT
#include "platform/appwindow.h"

TWindowOwner OwnerOnWindows(Qt::WindowType Type)
{
    switch (Type) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return TWindowOwner::ApplicationWindow;
    default:
        return TWindowOwner::None;
    }
}

#ifndef Q_OS_WIN
void LeaveTopmost(QWindow*)
{
}

std::unique_ptr<TApplicationWindow> TApplicationWindow::Make(TCommand)
{
    return nullptr;
}
#endif
