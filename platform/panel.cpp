// SPDX-License-Identifier: MIT
#include "platform/panel.h"

#include "platform/events.h"

#include <QMouseEvent>
#include <QPainter>

// Paints a coloured, bevelled rectangle with a caption, turns left clicks on it into OnClick,
// describes it to screen readers and lays out nested aligned panels. The visual setters store a
// value and request a repaint, and paintEvent later draws from the stored fields. A press arms
// FPressed, the matching release disarms it and may call Click, which is also the way in for
// clicks made by code. AccessibleText builds on AccessibleRole, so both depend on the swatch flag
// and the current child widgets.
TPanel::TPanel(QWidget* Parent)
    : QWidget(Parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt does not erase the background for an opaque widget, so paintEvent has to cover the whole
    // rectangle itself; its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::Click()
{
    if (!isEnabled())
        return;
    RaiseEvent([this] { emit OnClick(this); });
}

// The swatch test comes first, so a swatch stays a button even when it has children. The role is
// worked out on each call and follows children being added or removed.
QAccessible::Role TPanel::AccessibleRole() const
{
    if (FSwatch)
        return QAccessible::Button;
    if (findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return QAccessible::Pane;
    return QAccessible::Graphic;
}

// A null text leaves the text to Qt's own rules.
QString TPanel::AccessibleText(QAccessible::Text Text) const
{
    const QAccessible::Role Role = AccessibleRole();
    switch (Text) {
    case QAccessible::Name:
        if (!accessibleName().isEmpty())
            return accessibleName();
        if (Role == QAccessible::Button)
            return ColorDisplayName(FColor, palette());
        if (!FCaption.isEmpty())
            return FCaption;
        return Role == QAccessible::Graphic ? ColorDisplayName(FColor, palette()) : QString();
    case QAccessible::Description:
        if (!accessibleDescription().isEmpty())
            return accessibleDescription();
        // A pane's colour is only a backdrop to its controls, so no colour text is given for it.
        return Role == QAccessible::Pane ? QString() : ColorDisplayName(FColor, palette());
    default:
        return QString();
    }
}

void TPanel::SetBevelOuter(TBevelCut Cut)
{
    FBevelOuter = Cut;
    update();
}

void TPanel::SetBevelInner(TBevelCut Cut)
{
    FBevelInner = Cut;
    update();
}

void TPanel::SetBevelWidth(int Width)
{
    // Zero and negative widths become 1; a bevel is switched off with bvNone, not with its width.
    FBevelWidth = qMax(1, Width);
    update();
}

void TPanel::SetColor(TColor Color)
{
    if (Color == FColor)
        return;
    FColor = Color;
    update();
    // Both name and description can be derived from the colour, so both changes are announced,
    // after FColor holds the new value that a listener will read back.
    if (QAccessible::isActive()) {
        QAccessibleEvent NameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&NameChanged);
        QAccessibleEvent DescriptionChanged(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&DescriptionChanged);
    }
}

void TPanel::SetColorText(const QString& Name)
{
    if (const std::optional<TColor> Color = ColorFromName(Name))
        SetColor(*Color);
}

void TPanel::SetCaption(const QString& Caption)
{
    if (Caption == FCaption)
        return;
    FCaption = Caption;
    update();
}

// Each bevel that is present takes FBevelWidth from all four sides. With both present and a width
// of 2, a 100x40 panel has an inner area of 92x32 starting at (4, 4).
QRect TPanel::InnerRect() const
{
    QRect Inner = rect();
    for (const TBevelCut Cut : { FBevelOuter, FBevelInner })
        if (Cut != bvNone)
            Inner.adjust(FBevelWidth, FBevelWidth, -FBevelWidth, -FBevelWidth);
    return Inner;
}

QRect DrawBevel(
    QPainter& Painter, const QRect& Rect, TPanel::TBevelCut Cut, int Width, const QPalette& Palette)
{
    if (Cut == TPanel::bvNone)
        return Rect;
    const QColor Highlight = ToQColor(clBtnHighlight, Palette);
    const QColor Shadow = ToQColor(clBtnShadow, Palette);
    const QColor TopLeft = Cut == TPanel::bvRaised ? Highlight : Shadow;
    const QColor BottomRight = Cut == TPanel::bvRaised ? Shadow : Highlight;
    QRect R = Rect;
    // Each pass draws a ring one pixel thick and shrinks R by it, stopping early when no room is
    // left. The bottom and right edges are drawn last and so own the top-right and bottom-left
    // corners. A 10x10 rectangle with Width 2 returns 6x6.
    for (int I = 0; I < Width && R.width() > 0 && R.height() > 0; ++I) {
        Painter.fillRect(R.left(), R.top(), R.width(), 1, TopLeft);
        Painter.fillRect(R.left(), R.top(), 1, R.height(), TopLeft);
        Painter.fillRect(R.left(), R.bottom(), R.width(), 1, BottomRight);
        Painter.fillRect(R.right(), R.top(), 1, R.height(), BottomRight);
        R.adjust(1, 1, -1, -1);
    }
    return R;
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    Painter.fillRect(rect(), ToQColor(FColor, palette()));
    QRect Inner = DrawBevel(Painter, rect(), FBevelOuter, FBevelWidth, palette());
    // The inner bevel starts from the rectangle the outer one returned, so the two nest without
    // overlapping.
    Inner = DrawBevel(Painter, Inner, FBevelInner, FBevelWidth, palette());
    if (FCaption.isEmpty())
        return;
    Painter.setClipRect(Inner);
    Painter.setFont(font());
    Painter.setPen(ToQColor(clWindowText, palette()));
    Painter.drawText(Inner, Qt::AlignCenter | Qt::TextSingleLine, FCaption);
}

void TPanel::mousePressEvent(QMouseEvent* Event)
{
    // Accepting the press makes the panel the receiver of its release.
    if (Event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(Event);
        return;
    }
    FPressed = true;
    Event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(Event);
        return;
    }
    // The release also arrives when the pointer has left the panel, because the press grabbed the
    // mouse; hence the position test.
    const bool Clicked = FPressed && rect().contains(Event->position().toPoint());
    // Disarmed before Click, so handlers run with the press already finished.
    FPressed = false;
    Event->accept();
    if (Clicked)
        Click();
}

// The second press of a double click: the first press and release have
// raised the click already, so this one arms nothing.
void TPanel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    Event->accept();
}

// Rest is the space not yet taken; each panel is cut from it in turn. In a 200x100 parent, a top
// panel 30 high, a bottom one 20 high and a left one 50 wide leave the client panel 150x50 at (50,
// 30).
void AlignPanels(QWidget* Parent)
{
    const QList<TPanel*> Panels = Parent->findChildren<TPanel*>(Qt::FindDirectChildrenOnly);
    QRect Rest = Parent->rect();
    for (const TPanel::TAlign Kind : { TPanel::alTop, TPanel::alBottom, TPanel::alLeft, TPanel::alClient }) {
        for (TPanel* Panel : Panels) {
            if (Panel->Align() != Kind)
                continue;
            // Capped by what is left, so a panel too large for the remaining space is shrunk to
            // fit it.
            const int Height = qMin(Panel->height(), Rest.height());
            const int Width = qMin(Panel->width(), Rest.width());
            switch (Kind) {
            case TPanel::alTop:
                Panel->setGeometry(Rest.left(), Rest.top(), Rest.width(), Height);
                Rest.setTop(Rest.top() + Height);
                break;
            case TPanel::alBottom:
                // QRect::bottom() is the last row inside the rectangle, one less than top plus
                // height, hence the + 1.
                Panel->setGeometry(Rest.left(), Rest.bottom() + 1 - Height, Rest.width(), Height);
                Rest.setBottom(Rest.bottom() - Height);
                break;
            case TPanel::alLeft:
                Panel->setGeometry(Rest.left(), Rest.top(), Width, Rest.height());
                Rest.setLeft(Rest.left() + Width);
                break;
            case TPanel::alClient:
                // Rest is not reduced here, so several alClient panels all get the same rectangle.
                Panel->setGeometry(Rest);
                break;
            case TPanel::alNone:
                break;
            }
        }
    }
    // Runs after the loop because each call reads its panel's final size. Unaligned panels are
    // visited too, since they may hold aligned ones.
    for (TPanel* Panel : Panels)
        AlignPanels(Panel);
}
