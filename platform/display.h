// SPDX-License-Identifier: MIT
// The display environment, read in one place: which of Qt's platforms the
// program runs on and whether it has a display to run on at all.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QStringList>
#include <QStringView>

// The platform the environment calls for: "xcb" when a Wayland display is
// named, no platform was chosen explicitly (QT_QPA_PLATFORM) and an X server
// answers on DISPLAY (Xwayland on a Wayland desktop), since only on X11 a
// program can place its windows and keep one above the others; empty when
// Qt's own choice stands (Qt prefers its Wayland plugin wherever a Wayland
// display is named, and falls back to X11).
QByteArray PreferredPlatform();

// Puts PreferredPlatform in place for the QApplication about to be made,
// unless the command line (Argc, Argv as main gets them) names a platform
// with -platform, an explicit choice that Qt honours itself.
void SelectPlatform(int Argc, const char* const* Argv);

// What the command line (Argc, Argv) and the environment that Qt will read
// offer to show windows on. A platform chosen explicitly (the -platform
// option or QT_QPA_PLATFORM) is taken at its word. An X11 display (the
// -display option, else DISPLAY) counts when it is named and, where the
// platform was built with libxcb, its X server answers (one local
// connection, well under a millisecond). A Wayland display (WAYLAND_DISPLAY)
// counts when Qt has a Wayland platform plugin to reach it with
// (QtHasPlatformPlugin). Without
// any, the toolkit would stop with a long report of its own and an abort.
// On Windows there is always a display.
enum class TDisplay {
    Found,
    // Nothing to show windows on.
    None,
    // Only a Wayland display, and no Wayland plugin: Debian's qt6-wayland is
    // not installed, or the program is the portable build, which links the
    // X11 plugin alone and reaches a Wayland desktop through Xwayland.
    WaylandWithoutPlugin,
};
TDisplay FindDisplay(int Argc, const char* const* Argv);

// Whether the program's Qt has a platform plugin that it loads by the name
// Key (compared as Qt does, ignoring case): one linked into the program
// where Qt is static (HasLinkedPlatformPlugin), else one in the folders Qt
// looks in (HasPlatformPlugin over PlatformPluginFolders).
bool QtHasPlatformPlugin(QLatin1String Key);

// Whether a platform plugin with the key Key is linked into the program, as
// a static Qt links them (QPluginLoader::staticPlugins: each one's metadata
// gives its interface and its keys). A static Qt has no plugin folder to
// look in: its install prefix holds the plugins' .a files, which a
// QPluginLoader reads only to warn that they are no plugins.
bool HasLinkedPlatformPlugin(QLatin1String Key);

#ifndef Q_OS_WIN
// Where a shared Qt looks for its platform plugins, in its order: the folder
// QT_QPA_PLATFORM_PLUGIN_PATH names, then the platforms folder of each of
// its library paths (QT_PLUGIN_PATH and Qt's own).
QStringList PlatformPluginFolders();
// Whether one of Folders holds a platform plugin that Qt loads by the name
// Key. The plugins' metadata is read from their files, which loads none of
// them.
bool HasPlatformPlugin(const QStringList& Folders, QLatin1String Key);
#endif

// The line the program prints (to its standard error, before it exits with
// 1) when FindDisplay finds no display it can use; empty for Found.
const char* NoDisplayMessage(TDisplay Offered);

// Whether the window system of Qt's platform Platform (the name
// QGuiApplication::platformName gives) lets a program keep a window above
// the others. Wayland's shells do not: xdg-shell has no such request, so
// there a window's stacking is the user's, through the desktop's own window
// menu. Everywhere else (X11, Windows) the stay-on-top hint is honoured.
bool KeepsWindowsOnTop(QStringView Platform);
