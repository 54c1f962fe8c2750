// SPDX-License-Identifier: MIT
// Colour values of the platform layer.
//
// TColor and its kinds are the light colour model's (lightcolor/lightcolor.h):
// 0x00BBGGRR, red in the low byte, the reverse of Qt's QRgb (0xAARRGGBB), with
// the kind in the top byte. Here a palette-relative colour (every display Qt
// draws on is a true-colour one) is painted as the same red, green and blue,
// and a system colour's index is resolved through the Qt palette. Controls
// keep a TColor exactly as it was set, top byte included; only the edge of
// the layer (painting, the colour chooser) turns it into a QColor.
#pragma once

#include "lightcolor/lightcolor.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>

using lightcolor::clKindMask;
using lightcolor::clPaletteRelative;
using lightcolor::clSystemColor;
using lightcolor::TColor;

// The platform's named plain colours.
inline constexpr TColor clBlack = 0x000000u;
inline constexpr TColor clMaroon = 0x000080u;
inline constexpr TColor clGreen = 0x008000u;
inline constexpr TColor clOlive = 0x008080u;
inline constexpr TColor clNavy = 0x800000u;
inline constexpr TColor clPurple = 0x800080u;
inline constexpr TColor clTeal = 0x808000u;
inline constexpr TColor clGray = 0x808080u;
inline constexpr TColor clSilver = 0xC0C0C0u;
inline constexpr TColor clRed = 0x0000FFu;
inline constexpr TColor clLime = 0x00FF00u;
inline constexpr TColor clYellow = 0x00FFFFu;
inline constexpr TColor clBlue = 0xFF0000u;
inline constexpr TColor clFuchsia = 0xFF00FFu;
inline constexpr TColor clAqua = 0xFFFF00u;
inline constexpr TColor clWhite = 0xFFFFFFu;

// System colours (0x80 on top, the system's colour index below). Only those
// that the layer paints with are named; each maps to one Qt palette role
// (see ToQColor).
inline constexpr TColor clWindow = clSystemColor | 5u;
inline constexpr TColor clWindowText = clSystemColor | 8u;
inline constexpr TColor clBtnFace = clSystemColor | 15u;
inline constexpr TColor clBtnShadow = clSystemColor | 16u;
inline constexpr TColor clBtnText = clSystemColor | 18u;
inline constexpr TColor clBtnHighlight = clSystemColor | 20u;

// The colour to paint Color with. Plain and palette-relative colours give
// their red, green and blue (alpha 255); a system colour gives the colour of
// its palette role in Palette's active group; a system index without a role
// gives black.
QColor ToQColor(TColor Color, const QPalette& Palette);
// As above, with the application's palette.
QColor ToQColor(TColor Color);

// A plain TColor (top byte 0) of Color's red, green and blue; alpha is
// dropped.
TColor FromQColor(const QColor& Color);

// The plain red, green and blue of Color: a system colour resolved through
// Palette, the top byte of any other kind cleared.
TColor ColorToRGB(TColor Color, const QPalette& Palette);
TColor ColorToRGB(TColor Color);

// A colour as the form definitions write it: a platform name ("clRed",
// "clBtnFace", ...) or a hexadecimal value in the TColor order behind "$"
// ("$0000C0", "$02FFFFFF"). Gives nothing for any other text.
std::optional<TColor> ColorFromName(const QString& Name);
// The name of a colour with a platform name, else "$" and eight hex digits;
// ColorFromName(ColorName(C)) == C for every C.
QString ColorName(TColor Color);

// The colour's name in words, for a person (what a screen reader speaks):
// the plain red, green and blue of Color (ColorToRGB, so kind bytes and
// system colours do not change the words) named by the platform's name
// without its "cl" ("Red", "Silver", "Lime", ...); one channel alone below
// full is "Dark red", "Dark green" or "Dark blue"; any other colour has no
// name (an empty text).
QString ColorWords(TColor Color, const QPalette& Palette);
// The colour in words: ColorWords, or for a colour without a name its
// channel bytes, "Red 242, green 204, blue 127".
QString ColorDisplayName(TColor Color, const QPalette& Palette);
QString ColorDisplayName(TColor Color);
