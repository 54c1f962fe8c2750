// SPDX-License-Identifier: MIT
#include "platform/design.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QScreen>

int DesignScaled(int Value, int PixelsPerInch)
{
    const long long Product = static_cast<long long>(Value) * PixelsPerInch;
    const long long Half = DesignPixelsPerInch / 2;
    const long long Rounded
        = Product >= 0 ? (Product + Half) / DesignPixelsPerInch : (Product - Half) / DesignPixelsPerInch;
    return static_cast<int>(Rounded);
}

int ScreenPixelsPerInch(const QScreen* Screen)
{
    return Screen ? qRound(Screen->logicalDotsPerInchY()) : DesignPixelsPerInch;
}

QString ChooseDesignFace(
    QStringView Platform, const std::function<bool(const QString&)>& Scalable, const QString& SystemFace)
{
    const QString Design = QStringLiteral("MS Sans Serif");
    if (Platform != u"windows" || Scalable(Design))
        return Design;
    if (Scalable(SystemFace))
        return SystemFace;
    for (const char* Face : { "Segoe UI", "Tahoma", "Microsoft Sans Serif", "Arial", "Liberation Sans",
             "DejaVu Sans", "Noto Sans" }) {
        if (Scalable(QLatin1String(Face)))
            return QLatin1String(Face);
    }
    return SystemFace;
}

namespace {

// Whether the font database draws Family from its outlines at every size:
// smoothly scalable, and without embedded bitmap strikes, which a font
// engine draws in place of the outlines at the sizes they are made for.
// Wine's Tahoma, its dialog font, has 1-bit strikes from 8 to 16 pixels,
// the sizes of the forms' text: Qt's GDI engine loses their one-pixel
// stems ("Ed t", "Cance"), and DirectWrite spaces them unevenly at
// Windows' 125 % ("Ca ncel").
bool DrawnFromOutlines(const QString& Family)
{
    if (!QFontDatabase::isSmoothlyScalable(Family))
        return false;
    const QRawFont Face = QRawFont::fromFont(QFont(Family));
    return Face.isValid() && Face.fontTable("EBLC").isEmpty();
}

} // namespace

QString DesignFontFamily()
{
    return ChooseDesignFace(QGuiApplication::platformName(), DrawnFromOutlines,
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

// On Qt's windows platform the text is drawn by DirectWrite with vertical
// hinting (PreferVerticalHinting, as Qt documents it for Windows), the
// engine and mode that Qt itself takes for text this small when Windows
// scales (125 %): so the forms look the same at every density. Qt's GDI
// engine, its choice at 100 %, hints the advances to whole pixels, which
// spaces the 10-pixel text of 100 % unevenly ("C a n c e l").
QFont DesignFont(int PixelsPerInch)
{
    QFont Font(DesignFontFamily());
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(DesignScaled(DesignFontPixels, PixelsPerInch));
    if (QGuiApplication::platformName() == u"windows")
        Font.setHintingPreference(QFont::PreferVerticalHinting);
    return Font;
}

QFont MenuFont(const QWidget* Menu)
{
    QFont Font = QApplication::font(Menu);
    if (QGuiApplication::platformName() == u"windows"
        && QFontInfo(Font).family().compare(Font.family(), Qt::CaseInsensitive) != 0)
        Font.setFamily(DesignFontFamily());
    return Font;
}
