// SPDX-License-Identifier: MIT
// The design's rules: the form definitions' density and how their numbers
// reach the screen, and the design's typography (the forms' face and font,
// the menu bar's and menus' font). Every caller takes them from here.
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

#include <functional>

class QScreen;
class QWidget;

// Density of the form definitions: every place, size and the font in them
// are given at 120 pixels per inch, the font 13 pixels high there.
inline constexpr int DesignPixelsPerInch = 120;
inline constexpr int DesignFontPixels = 13;

// Value, in design pixels, at PixelsPerInch: Value * PixelsPerInch / 120
// rounded to nearest, halves away from zero (the platform's rule for places,
// sizes and font heights; each value is rounded on its own).
int DesignScaled(int Value, int PixelsPerInch);

// The density the design is scaled to on Screen: its logical density,
// rounded to a whole number; 120 without a screen. Qt's device pixel ratio
// carries the result on to the physical screen.
int ScreenPixelsPerInch(const QScreen* Screen);

// The face the forms' text is drawn in, for the Qt platform named Platform:
// the design's "MS Sans Serif" wherever it is not the windows platform or is
// a face that Scalable says the font database draws smoothly at any size;
// else SystemFace (the system's dialog font) if Scalable says so of it;
// else the first common sans-serif face that it says so of; else
// SystemFace.
//
// Why: fontconfig resolves "MS Sans Serif" to the system's sans-serif.
// Windows has it only as a bitmap face made for 96 dpi, and so has Wine (a
// TrueType file of bitmap strikes alone). Qt's Windows font database draws
// a family it does not know in its first family, whatever that is (a serif
// face under a Wine that misses its own fonts, as Debian's does), so on
// Windows the face must be one the database has.
QString ChooseDesignFace(
    QStringView Platform, const std::function<bool(const QString&)>& Scalable, const QString& SystemFace);

// ChooseDesignFace for the running application: its platform, its font
// database (a face counts as scalable when it is drawn from its outlines at
// every size: smoothly scalable, and with no embedded bitmap strikes) and
// the system's dialog font.
QString DesignFontFamily();

// The design's default font at PixelsPerInch: DesignFontFamily(), 13 pixels
// at the design density scaled to PixelsPerInch (DesignScaled), on Qt's
// windows platform drawn by DirectWrite (vertical hinting). The forms and
// the text query box are drawn in it.
QFont DesignFont(int PixelsPerInch);

// The font of a form's menu bar or of one of its menus (Menu's class
// decides): the system's menu font (QApplication::font(Menu), on Windows
// the non-client metrics' menu font), not the form's. On Qt's windows
// platform, where the font database draws its family in another face, the
// forms' face (DesignFontFamily) takes its place at the same size: under a
// Wine without its own fonts the menu font is "MS Shell Dlg", which Qt
// draws in the database's first family, a serif face.
QFont MenuFont(const QWidget* Menu);
