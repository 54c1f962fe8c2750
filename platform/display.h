// SPDX-License-Identifier: MIT
// The display environment, read in one place: which of Qt's platforms the
// program runs on and whether it has a display to run on at all.
#pragma once

#include <QByteArray>

// The platform the environment calls for: "xcb" when a Wayland display and
// an X11 display are both at hand and no platform was chosen explicitly
// (QT_QPA_PLATFORM), since only on X11 a program can place its windows and
// keep one above the others; empty when Qt's own choice stands.
QByteArray PreferredPlatform();

// Puts PreferredPlatform in place for the QApplication about to be made,
// unless the command line (Argc, Argv as main gets them) names a platform
// with -platform, an explicit choice that Qt honours itself.
void SelectPlatform(int Argc, const char* const* Argv);

// Whether there is a display at all, for the command line (Argc, Argv) and
// the environment that Qt will read. A platform chosen explicitly (the
// -platform option or QT_QPA_PLATFORM) is taken at its word, and so is a
// Wayland display; an X11 display (the -display option, else DISPLAY)
// counts when it is named and, where the platform was built with libxcb,
// its X server answers (one local connection, well under a millisecond).
// Without any, the toolkit would stop with a long report of its own and an
// abort. On Windows there is always a display.
bool HasDisplay(int Argc, const char* const* Argv);
