// SPDX-License-Identifier: MIT
#include "platform/tcolor.h"

#include <QGuiApplication>
#include <array>
#include <span>
#include <string_view>

namespace {

// Converts colours between TColor, QColor, definition text and spoken words. Everything that needs
// real channel values goes through ToQColor, which resolves system colours against a palette;
// ColorToRGB packs that result back into a plain TColor, and the wording functions work on this.
// One name table serves parsing, formatting and wording, so its order matters: the plain colours
// must stay in front. The overloads without a palette use the application's.
struct NamedColor {
    std::string_view Name;
    TColor Value;
};

// Names in the order ColorName prefers them.
constexpr std::array<NamedColor, 22> NamedColors { {
    { "clBlack", clBlack },
    { "clMaroon", clMaroon },
    { "clGreen", clGreen },
    { "clOlive", clOlive },
    { "clNavy", clNavy },
    { "clPurple", clPurple },
    { "clTeal", clTeal },
    { "clGray", clGray },
    { "clSilver", clSilver },
    { "clRed", clRed },
    { "clLime", clLime },
    { "clYellow", clYellow },
    { "clBlue", clBlue },
    { "clFuchsia", clFuchsia },
    { "clAqua", clAqua },
    { "clWhite", clWhite },
    { "clWindow", clWindow },
    { "clWindowText", clWindowText },
    { "clBtnFace", clBtnFace },
    { "clBtnShadow", clBtnShadow },
    { "clBtnText", clBtnText },
    { "clBtnHighlight", clBtnHighlight },
} };

// Matches the whole value, kind byte included; a system index not listed here gives nothing, and
// the caller chooses the fallback.
std::optional<QPalette::ColorRole> SystemRole(TColor Color)
{
    switch (Color) {
    case clWindow:
        return QPalette::Base;
    case clWindowText:
        return QPalette::WindowText;
    case clBtnFace:
        return QPalette::Button;
    case clBtnShadow:
        return QPalette::Dark;
    case clBtnText:
        return QPalette::ButtonText;
    case clBtnHighlight:
        return QPalette::Light;
    default:
        return std::nullopt;
    }
}

// Shift 0 selects red, 8 green and 16 blue: 0x0000C0 gives 192, 0 and 0.
int Channel(TColor Color, int Shift)
{
    return static_cast<int>((Color >> Shift) & 0xFFu);
}

} // namespace

QColor ToQColor(TColor Color, const QPalette& Palette)
{
    // The kind is tested before any channel is read, since a system colour's low bits are an
    // index: clBtnFace would otherwise be painted with red 15.
    if ((Color & clKindMask) == clSystemColor) {
        const std::optional<QPalette::ColorRole> Role = SystemRole(Color);
        return Role ? Palette.color(QPalette::Active, *Role) : QColor(Qt::black);
    }
    return QColor(Channel(Color, 0), Channel(Color, 8), Channel(Color, 16));
}

QColor ToQColor(TColor Color)
{
    return ToQColor(Color, QGuiApplication::palette());
}

TColor FromQColor(const QColor& Color)
{
    const QRgb Rgb = Color.rgb();
    return static_cast<TColor>(qRed(Rgb)) | static_cast<TColor>(qGreen(Rgb)) << 8
        | static_cast<TColor>(qBlue(Rgb)) << 16;
}

TColor ColorToRGB(TColor Color, const QPalette& Palette)
{
    return FromQColor(ToQColor(Color, Palette));
}

TColor ColorToRGB(TColor Color)
{
    return ColorToRGB(Color, QGuiApplication::palette());
}

std::optional<TColor> ColorFromName(const QString& Name)
{
    for (const NamedColor& Named : NamedColors)
        if (Name == QLatin1StringView(Named.Name.data(), static_cast<qsizetype>(Named.Name.size())))
            return Named.Value;
    // "$" and one to eight digits, so the value always fits 32 bits.
    if (Name.size() < 2 || Name.size() > 9 || !Name.startsWith(u'$'))
        return std::nullopt;
    // Checked by hand because toUInt is more lenient: in base 16 it also takes a "0x" prefix, a
    // sign or surrounding spaces.
    for (const QChar Digit : QStringView(Name).mid(1))
        if (!QStringView(u"0123456789abcdefABCDEF").contains(Digit))
            return std::nullopt;
    bool Ok = false;
    const uint Value = Name.mid(1).toUInt(&Ok, 16);
    if (!Ok)
        return std::nullopt;
    return TColor { Value };
}

QString ColorName(TColor Color)
{
    for (const NamedColor& Named : NamedColors)
        if (Named.Value == Color)
            return QString::fromLatin1(Named.Name.data(), static_cast<qsizetype>(Named.Name.size()));
    // Padded to eight digits so that the kind byte is always written out: 0x0000C0 becomes
    // "$000000C0".
    return QStringLiteral("$%1").arg(Color, 8, 16, QChar(u'0')).toUpper();
}

QString ColorWords(TColor Color, const QPalette& Palette)
{
    const TColor Rgb = ColorToRGB(Color, Palette);
    // The first 16 names are the plain colours.
    for (const NamedColor& Named : std::span(NamedColors).first(16))
        if (Named.Value == Rgb)
            return QString::fromLatin1(
                Named.Name.substr(2).data(), static_cast<qsizetype>(Named.Name.size() - 2));
    // Reached only when no plain name matched, which the tests below rely on: black would pass all
    // of them, and 0x000080 has already returned "Maroon", while 0x0000C0 becomes "Dark red".
    const int Red = Channel(Rgb, 0);
    const int Green = Channel(Rgb, 8);
    const int Blue = Channel(Rgb, 16);
    if (Green == 0 && Blue == 0)
        return QStringLiteral("Dark red");
    if (Red == 0 && Blue == 0)
        return QStringLiteral("Dark green");
    if (Red == 0 && Green == 0)
        return QStringLiteral("Dark blue");
    return QString();
}

QString ColorDisplayName(TColor Color, const QPalette& Palette)
{
    const QString Words = ColorWords(Color, Palette);
    if (!Words.isEmpty())
        return Words;
    // Resolved through the same palette as the words, so a system colour is spoken with the
    // channel values it is painted with.
    const TColor Rgb = ColorToRGB(Color, Palette);
    return QStringLiteral("Red %1, green %2, blue %3")
        .arg(Channel(Rgb, 0))
        .arg(Channel(Rgb, 8))
        .arg(Channel(Rgb, 16));
}

QString ColorDisplayName(TColor Color)
{
    return ColorDisplayName(Color, QGuiApplication::palette());
}
