// SPDX-License-Identifier: MIT
#include "platform/bevel.h"

#include "platform/tcolor.h"

#include <QPainter>

TBevel::TBevel(QWidget* Parent)
    : QWidget(Parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(TBevelShape Shape)
{
    FShape = Shape;
    update();
}

void TBevel::SetStyle(TBevelStyle Style)
{
    FStyle = Style;
    update();
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    const QColor Shadow = ToQColor(clBtnShadow, palette());
    const QColor Highlight = ToQColor(clBtnHighlight, palette());
    const QColor First = FStyle == bsLowered ? Shadow : Highlight;
    const QColor Second = FStyle == bsLowered ? Highlight : Shadow;
    const QRect R = rect();
    switch (FShape) {
    case bsTopLine:
        Painter.fillRect(0, 0, R.width(), 1, First);
        Painter.fillRect(0, 1, R.width(), 1, Second);
        break;
    case bsBottomLine:
        Painter.fillRect(0, R.height() - 2, R.width(), 1, First);
        Painter.fillRect(0, R.height() - 1, R.width(), 1, Second);
        break;
    case bsLeftLine:
        Painter.fillRect(0, 0, 1, R.height(), First);
        Painter.fillRect(1, 0, 1, R.height(), Second);
        break;
    case bsRightLine:
        Painter.fillRect(R.width() - 2, 0, 1, R.height(), First);
        Painter.fillRect(R.width() - 1, 0, 1, R.height(), Second);
        break;
    case bsBox:
        Painter.fillRect(0, 0, R.width(), 1, First);
        Painter.fillRect(0, 0, 1, R.height(), First);
        Painter.fillRect(0, R.height() - 1, R.width(), 1, Second);
        Painter.fillRect(R.width() - 1, 0, 1, R.height(), Second);
        break;
    case bsFrame:
        Painter.setPen(First);
        Painter.drawRect(R.adjusted(0, 0, -2, -2));
        Painter.setPen(Second);
        Painter.drawRect(R.adjusted(1, 1, -1, -1));
        break;
    }
}
