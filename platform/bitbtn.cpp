// SPDX-License-Identifier: MIT
#include "platform/bitbtn.h"

#include "platform/events.h"
#include "platform/form.h"

#include <QFocusEvent>
#include <QIcon>
#include <QStyleOptionButton>
#include <QStylePainter>

// The glyphs live in the resources of a static library, which are registered
// only when asked for. (Q_INIT_RESOURCE must be used outside any namespace.)
static void RegisterPlatformResources()
{
    Q_INIT_RESOURCE(platform);
}

namespace {

// The kinds' own glyphs hold two images: normal and disabled.
constexpr int KindGlyphCount = 2;
// Between the glyph and the caption (see the header).
constexpr int GlyphSpacing = 4;

QImage KindGlyph(TBitBtn::TBitBtnKind Kind)
{
    static const bool Registered = [] {
        RegisterPlatformResources();
        return true;
    }();
    Q_UNUSED(Registered);
    switch (Kind) {
    case TBitBtn::bkOK:
        return QImage(QStringLiteral(":/platform/glyphs/ok.bmp"));
    case TBitBtn::bkCancel:
        return QImage(QStringLiteral(":/platform/glyphs/cancel.bmp"));
    case TBitBtn::bkCustom:
        break;
    }
    return {};
}

// Image Index of Count side by side in Bitmap, with every pixel of the
// colour of the bitmap's bottom-left pixel made transparent.
QImage GlyphImage(const QImage& Bitmap, int Count, int Index)
{
    if (Bitmap.isNull() || Count < 1)
        return {};
    const int Width = Bitmap.width() / Count;
    const QRgb Transparent = Bitmap.pixel(0, Bitmap.height() - 1) | 0xFF000000u;
    QImage Image
        = Bitmap.copy(Width * Index, 0, Width, Bitmap.height()).convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if ((Image.pixel(X, Y) | 0xFF000000u) == Transparent)
                Image.setPixel(X, Y, 0);
    return Image;
}

} // namespace

TBitBtn::TBitBtn(QWidget* Parent)
    : QPushButton(Parent)
{
    // Enter on the focused button presses it, in any form, not only in a
    // QDialog.
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, &TBitBtn::Clicked);
}

void TBitBtn::SetKind(TBitBtnKind Kind)
{
    FKind = Kind;
    FKindGlyph = KindGlyph(Kind);
    switch (Kind) {
    case bkOK:
        setText(QStringLiteral("OK"));
        FModalResult = mrOk;
        SetDefault(true);
        FCancel = false;
        break;
    case bkCancel:
        setText(QStringLiteral("Cancel"));
        FModalResult = mrCancel;
        SetDefault(false);
        FCancel = true;
        break;
    case bkCustom:
        break;
    }
    update();
}

void TBitBtn::SetDefault(bool Default)
{
    FDefault = Default;
    setDefault(Default); // the style's look of a default button
}

void TBitBtn::focusInEvent(QFocusEvent* Event)
{
    QPushButton::focusInEvent(Event);
    if (TForm* Form = qobject_cast<TForm*>(window()))
        Form->ShowDefaultLook(this);
}

void TBitBtn::focusOutEvent(QFocusEvent* Event)
{
    QPushButton::focusOutEvent(Event);
    // A popup (a menu) holds the focus only for a while and gives it back;
    // a button that takes the focus next reports itself after this.
    if (Event->reason() == Qt::PopupFocusReason)
        return;
    if (TForm* Form = qobject_cast<TForm*>(window()))
        Form->ShowDefaultLook(nullptr);
}

void TBitBtn::SetGlyph(const QImage& Glyph)
{
    FGlyph = Glyph;
    update();
}

void TBitBtn::SetNumGlyphs(int Count)
{
    FNumGlyphs = qBound(1, Count, 4);
    update();
}

void TBitBtn::Clicked()
{
    // QAbstractButton checks the enabled state when a click starts, not when
    // one that an accessible press started (animateClick) ends.
    if (!isEnabled())
        return;
    if (TForm* Form = qobject_cast<TForm*>(window()))
        Form->SetModalResult(FModalResult);
    RaiseEvent([this] { emit OnClick(this); });
}

QImage TBitBtn::ShownGlyph() const
{
    const bool Custom = !FGlyph.isNull();
    const QImage& Bitmap = Custom ? FGlyph : FKindGlyph;
    const int Count = Custom ? FNumGlyphs : KindGlyphCount;
    if (isEnabled() || Count >= 2)
        return GlyphImage(Bitmap, Count, isEnabled() ? 0 : 1);
    QStyleOption Option;
    Option.initFrom(this);
    const QPixmap Normal = QPixmap::fromImage(GlyphImage(Bitmap, Count, 0));
    return style()->generatedIconPixmap(QIcon::Disabled, Normal, &Option).toImage();
}

TBitBtn::Placement TBitBtn::Places(const QImage& Glyph) const
{
    Placement Result;
    const QSize Caption = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
    const int GlyphWidth = Glyph.isNull() ? 0 : Glyph.width();
    const int Gap = Glyph.isNull() || Caption.isEmpty() ? 0 : GlyphSpacing;
    const int Left = (width() - (GlyphWidth + Gap + Caption.width())) / 2;
    if (!Glyph.isNull())
        Result.Glyph = QRect(Left, (height() - Glyph.height()) / 2, Glyph.width(), Glyph.height());
    if (!Caption.isEmpty())
        Result.Caption = QRect(
            Left + GlyphWidth + Gap, (height() - Caption.height()) / 2, Caption.width(), Caption.height());
    return Result;
}

QRect TBitBtn::GlyphRect() const
{
    return Places(ShownGlyph()).Glyph;
}

QRect TBitBtn::CaptionRect() const
{
    return Places(ShownGlyph()).Caption;
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    QStylePainter Painter(this);
    QStyleOptionButton Option;
    initStyleOption(&Option);
    Option.text.clear();
    Option.icon = QIcon();
    Painter.drawControl(QStyle::CE_PushButtonBevel, Option);

    QPoint Shift;
    if (isDown() || isChecked())
        Shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &Option, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &Option, this));
    const QImage Glyph = ShownGlyph();
    const Placement Place = Places(Glyph);
    if (!Glyph.isNull())
        Painter.drawImage(Place.Glyph.topLeft() + Shift, Glyph);
    if (!Place.Caption.isEmpty())
        style()->drawItemText(&Painter, Place.Caption.translated(Shift),
            Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect Focus;
        Focus.initFrom(this);
        Focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &Option, this);
        Painter.drawPrimitive(QStyle::PE_FrameFocusRect, Focus);
    }
}
