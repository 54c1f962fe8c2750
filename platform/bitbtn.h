// SPDX-License-Identifier: MIT
// The platform's bitmap button: a push button with a glyph beside its
// caption, a modal result for its form, and the kinds OK and Cancel.
#pragma once

#include "platform/modal.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>

// Clicking the button (mouse, Space, Enter while it has the focus, its form
// pressing it as default or cancel button, or assistive technology's press)
// first sets the button's ModalResult on its form (also 0), then raises
// OnClick. A non-zero result thus ends the form's modal run once the click
// is handled. A disabled button raises nothing, also for a press that
// began before it was disabled.
//
// The glyph is a bitmap of NumGlyphs images of equal width side by side:
// the first is drawn while the button is enabled, the second (if there is
// one) while it is disabled; with one image the disabled look is made from
// it. Every pixel of the colour of the bitmap's bottom-left pixel is
// transparent. The glyph sits left of the caption, 4 pixels apart, and the
// pair is centred on the button; without a caption the glyph alone is
// centred, without a glyph the caption. While the button is down both shift
// by the style's press offset.
class TBitBtn : public QPushButton {
    Q_OBJECT
    // The settings a form definition gives (as dynamic properties, stdset 0).
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(QPixmap Glyph READ GlyphPixmap WRITE SetGlyphPixmap)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)

public:
    // bkCustom: as set; bkOK: caption "OK", result mrOk, the default button
    // and not the cancel button, a green check; bkCancel: caption "Cancel",
    // result mrCancel, the cancel button and not the default one, a red
    // cross. Choosing bkOK or bkCancel sets all of these, so nothing of a
    // kind chosen before stays (later settings override them); bkCustom
    // keeps them. The kind's glyph is drawn only while no Glyph is set.
    enum TBitBtnKind { bkCustom, bkOK, bkCancel };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget* Parent = nullptr);

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind Kind);
    QString Caption() const { return text(); }
    void SetCaption(const QString& Caption) { setText(Caption); }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Result) { FModalResult = Result; }
    // Enter on a control that is not a button presses the default button;
    // Esc anywhere in the form presses the cancel button (see TForm).
    bool Default() const { return FDefault; }
    void SetDefault(bool Default);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Cancel) { FCancel = Cancel; }

    // The bitmap as set (before transparency), null if none.
    QImage Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& Glyph);
    QPixmap GlyphPixmap() const { return QPixmap::fromImage(FGlyph); }
    void SetGlyphPixmap(const QPixmap& Glyph) { SetGlyph(Glyph.toImage()); }
    int NumGlyphs() const { return FNumGlyphs; }
    // 1 to 4, as the platform allows; images after the second are not drawn.
    void SetNumGlyphs(int Count);

    // The image drawn now (enabled or disabled), transparency applied; null
    // without a glyph.
    QImage ShownGlyph() const;
    // Where the glyph and the caption go while the button is up (empty when
    // there is none).
    QRect GlyphRect() const;
    QRect CaptionRect() const;

signals:
    void OnClick(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* Event) override;
    // Report the focus to the form, which decides where the default look goes
    // (TForm::ShowDefaultLook).
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    struct Placement {
        QRect Glyph;
        QRect Caption;
    };

    void Clicked();
    // Where Glyph (the shown one) and the caption go while the button is up.
    Placement Places(const QImage& Glyph) const;

    TBitBtnKind FKind = bkCustom;
    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
    QImage FGlyph;
    QImage FKindGlyph;
    int FNumGlyphs = 1;
};
