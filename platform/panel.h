// SPDX-License-Identifier: MIT
// The platform's panel: a rectangle in a colour, framed by bevels, with an
// optional centred caption; a container for other controls and a click
// target.
#pragma once

#include "platform/tcolor.h"

#include <QAccessible>
#include <QWidget>

class TPanel : public QWidget {
    Q_OBJECT
    // The settings a form definition gives (as dynamic properties, stdset 0).
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(QString Color READ ColorText WRITE SetColorText)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Swatch READ Swatch WRITE SetSwatch)

public:
    // Where the form lays the panel out (TForm::ApplyDesign): alNone keeps its
    // place; the others stick it to that side of the parent's remaining space
    // at its full extent, alClient fills what is left.
    enum TAlign { alNone, alTop, alBottom, alLeft, alClient };
    Q_ENUM(TAlign)
    // A bevel: none, sunk (shadow on the top-left, highlight on the
    // bottom-right) or raised (the other way round).
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    // The platform's defaults: raised outer bevel 1 pixel wide, no inner
    // bevel, clBtnFace, no caption, not aligned. A panel never takes the focus.
    explicit TPanel(QWidget* Parent = nullptr);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Align) { FAlign = Align; }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Cut);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Cut);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Width);

    // The colour as set, top byte included. Setting a different value
    // repaints the panel; system colours are resolved through the palette
    // when painting.
    TColor Color() const { return FColor; }
    void SetColor(TColor Color);
    // Color by its definition name (ColorFromName); an unknown name is ignored.
    QString ColorText() const { return ColorName(FColor); }
    void SetColorText(const QString& Name);

    // Drawn centred in the font's window-text colour, cut off at the inner
    // area (inside the bevels).
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Caption);

    // The part inside the bevels.
    QRect InnerRect() const;

    // Whether the panel is a swatch, a colour to pick by clicking it, as its
    // definition says (false by default). Accessibility offers a swatch as a
    // button with the press action (while it is enabled); what is connected
    // to OnClick plays no part in that.
    bool Swatch() const { return FSwatch; }
    void SetSwatch(bool Swatch) { FSwatch = Swatch; }

    // What a screen reader is given. A swatch is a button named by
    // its accessibleName or else its colour in words (ColorDisplayName); a
    // panel without child widgets is a picture named by its accessibleName,
    // else its caption, else its colour, and described by its colour; a panel
    // holding controls is a pane named by its accessibleName or caption. The
    // colour words follow SetColor at once.
    QAccessible::Role AccessibleRole() const;
    QString AccessibleText(QAccessible::Text Text) const;

    // Raises OnClick as a click of the user does (also the accessible press
    // action), through the platform's exception boundary (platform/events.h);
    // a disabled panel raises nothing.
    void Click();

signals:
    // The left mouse button was pressed and released on the panel. A double
    // click raises it once; a press released outside raises nothing.
    void OnClick(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    TAlign FAlign = alNone;
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    TColor FColor = clBtnFace;
    QString FCaption;
    bool FSwatch = false;
    bool FPressed = false;
};

// Lays out Parent's aligned panels (TPanel::Align), then those inside each
// of them, in the platform's order: first those aligned to the top, then
// bottom, left, and last the one that fills the rest; within one kind, in
// the order of creation. Each takes its full extent across the space that
// is left and keeps its own height (top, bottom) or width (left). A form
// does this once its controls are scaled (TForm::ApplyDesign).
void AlignPanels(QWidget* Parent);

// Draws a bevel of Width pixels just inside Rect and gives the rectangle
// inside it. A bvNone bevel draws nothing and takes no room.
QRect DrawBevel(
    QPainter& Painter, const QRect& Rect, TPanel::TBevelCut Cut, int Width, const QPalette& Palette);
