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

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    Painter.fillRect(0, 0, width(), 1, ToQColor(clBtnShadow, palette()));
    Painter.fillRect(0, 1, width(), 1, ToQColor(clBtnHighlight, palette()));
}
