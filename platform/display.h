// SPDX-License-Identifier: MIT
// The display environment, read in one place: which of Qt's platforms the
// program runs on and whether it has a display to run on at all.
//
// What differs between builds lives in files of its own, and
// platform/CMakeLists.txt links one of each pair, as it does for the colour
// dialog:
// - by system: display_linux.cpp (X11 and Wayland, the X server probed
//   through libxcb) or display_win.cpp (one platform, always a desktop):
//   PreferredPlatform, SelectPlatform and FindDisplay;
// - by how Qt is linked: display_sharedqt.cpp (Qt's plugins are files in
//   its plugin folders, from Debian's packages) or display_staticqt.cpp (the
//   plugins are linked into the program, the portable and the Windows
//   build): QtHasPlatformPlugin and what the program says of a missing
//   Wayland plugin (MissingWaylandPluginMessage).
// The rest, the same everywhere, is display.cpp's. No file tests the system
// or Qt's linking with the preprocessor.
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
// display is named, and falls back to X11). Always empty on Windows.
QByteArray PreferredPlatform();

// Puts PreferredPlatform in place for the QApplication about to be made,
// unless the command line (Argc, Argv as main gets them) names a platform
// with -platform, an explicit choice that Qt honours itself.
void SelectPlatform(int Argc, const char* const* Argv);

// What the command line (Argc, Argv) and the environment that Qt will read
// offer to show windows on. A platform chosen explicitly (the -platform
// option or QT_QPA_PLATFORM) is taken at its word. An X11 display (the
// -display option, else DISPLAY) counts when it is named and its X server
// answers (one local connection, well under a millisecond). A Wayland
// display (WAYLAND_DISPLAY) counts when Qt has a Wayland platform plugin to
// reach it with (QtHasPlatformPlugin). Without any, the toolkit would stop
// with a long report of its own and an abort. On Windows there is always a
// display: the desktop the program was started on (under Wine too, whatever
// DISPLAY says).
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

// Where a shared Qt looks for its platform plugins, in its order: the folder
// QT_QPA_PLATFORM_PLUGIN_PATH names, then the platforms folder of each of
// its library paths (QT_PLUGIN_PATH and Qt's own).
QStringList PlatformPluginFolders();
// Whether one of Folders holds a platform plugin that Qt loads by the name
// Key. The plugins' metadata is read from their files, which loads none of
// them.
bool HasPlatformPlugin(const QStringList& Folders, QLatin1String Key);

// The line the program prints (to its standard error, before it exits with
// 1) when FindDisplay finds no display it can use; empty for Found.
const char* NoDisplayMessage(TDisplay Offered);
// NoDisplayMessage's line for WaylandWithoutPlugin, which says where this
// build's Wayland plugin would come from.
const char* MissingWaylandPluginMessage();

// Whether the window system of Qt's platform Platform (the name
// QGuiApplication::platformName gives) lets a program keep a window above
// the others. Wayland's shells do not: xdg-shell has no such request, so
// there a window's stacking is the user's, through the desktop's own window
// menu. Everywhere else (X11, Windows) the stay-on-top hint is honoured.
bool KeepsWindowsOnTop(QStringView Platform);
