// SPDX-License-Identifier: MIT
// The stacking style of a form.
//
// QWidget::setWindowFlag(Qt::WindowStaysOnTopHint) on a shown window hides
// it and re-creates its native window at the next show(); on X11 Qt's pos()
// can then be off by the frame, so a window that trusts it drifts on every
// toggle, and the re-created window loses its place in the stacking order.
// Instead the flag goes to the native window as it is (QWindow::setFlags,
// which on X11 asks the window manager for the above state of the mapped
// window), and the widget's own record of its flags is brought in step
// without telling the window system. Place, size, menu, check marks and the
// focused control stay as they are.
#include "platform/form.h"

#include <QWindow>

TFormStyle TForm::FormStyle() const
{
    return FFormStyle;
}

void TForm::SetFormStyle(TFormStyle Style)
{
    if (Style == FFormStyle)
        return;
    FFormStyle = Style;
    const Qt::WindowFlags Flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, Style == fsStayOnTop);
    if (QWindow* Native = windowHandle()) {
        overrideWindowFlags(Flags);
        Native->setFlags(Flags);
    } else {
        // No native window yet: the flag is taken over when it is created.
        setWindowFlags(Flags);
    }
}
