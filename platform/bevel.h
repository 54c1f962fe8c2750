// SPDX-License-Identifier: MIT
// The platform's bevel: an etched line, for dividing a form.
#pragma once

#include <QWidget>

// A line along the top edge, two pixels high: clBtnShadow above and
// clBtnHighlight below it. A bevel takes neither the focus nor the mouse
// (clicks go to what lies beneath).
class TBevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(TBevelStyle Style READ Style WRITE SetStyle)

public:
    // The one shape and style the forms use, as their definitions name them;
    // a definition naming any other does not compile (uic writes the name).
    enum TBevelShape { bsTopLine };
    Q_ENUM(TBevelShape)
    enum TBevelStyle { bsLowered };
    Q_ENUM(TBevelStyle)

    explicit TBevel(QWidget* Parent = nullptr);

    TBevelShape Shape() const { return bsTopLine; }
    void SetShape(TBevelShape) { }
    TBevelStyle Style() const { return bsLowered; }
    void SetStyle(TBevelStyle) { }

protected:
    void paintEvent(QPaintEvent* Event) override;
};
