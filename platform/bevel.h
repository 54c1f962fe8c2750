// SPDX-License-Identifier: MIT
// The platform's bevel: an etched line or frame, for dividing a form.
#pragma once

#include <QWidget>

// Shadow and highlight are clBtnShadow and clBtnHighlight. A bevel takes
// neither the focus nor the mouse (clicks go to what lies beneath).
class TBevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(TBevelStyle Style READ Style WRITE SetStyle)

public:
    // bsBox and bsFrame: around the whole rectangle (a box is one bevel, a
    // frame an etched double line); the line shapes: along that one edge.
    enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
    Q_ENUM(TBevelShape)
    // bsLowered: the shadow line first (top or left), the highlight next to
    // it; bsRaised: the other way round.
    enum TBevelStyle { bsLowered, bsRaised };
    Q_ENUM(TBevelStyle)

    // The platform's defaults: bsBox, bsLowered.
    explicit TBevel(QWidget* Parent = nullptr);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Shape);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Style);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};
