// SPDX-License-Identifier: MIT
// The display environment, read in one place before Qt starts: which of
// Qt's platforms the program runs on, and whether it has a display to run on
// at all, so that Qt never meets a platform it cannot start (it would stop
// with a long report of its own, advice to reinstall and an abort).
//
// What differs between builds lives in files of its own, and
// platform/CMakeLists.txt links one of each pair, as it does for the colour
// dialog:
// - by system: display_linux.cpp (X11 and Wayland; the X server probed
//   through libxcb, a Wayland compositor at its socket) or display_win.cpp
//   (one platform, always a desktop): OwnPlatform and PlatformUnreachable;
// - by how Qt is linked: display_sharedqt.cpp (Qt's plugins are files in
//   its plugin folders, from Debian's packages) or display_staticqt.cpp (the
//   plugins are linked into the program, the portable and the Windows
//   build): QtHasPlatformPlugin and MissingPlatformPlugin.
// The rest, the same everywhere (ChooseDisplay among it), is display.cpp's;
// none of these files asks the preprocessor which system or Qt it is built
// for.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QStringList>
#include <QStringView>

enum class TDisplay {
    Found,
    // Nothing to show windows on.
    None,
    // Only a Wayland display, and no Wayland plugin: Debian's qt6-wayland is
    // not installed, or the program is the portable build, which links the
    // X11 plugin alone and reaches a Wayland desktop through Xwayland.
    WaylandWithoutPlugin,
    // QT_QPA_PLATFORM names no platform that can start here, and the program
    // has no display of its own choice to fall back to.
    PlatformCannotStart,
};

// What the display check decides for one start of the program.
struct TDisplayChoice {
    TDisplay Offered = TDisplay::Found;
    // Where Offered is Found, the platform Qt starts on ("xcb", "wayland",
    // "windows", or one that QT_QPA_PLATFORM or -platform names).
    QByteArray Platform;
    // The value to put in QT_QPA_PLATFORM before Qt starts; empty: leave
    // the environment as it is.
    QByteArray Variable;
    // The one line, with its newline, for standard error: where Offered is
    // Found, the note that QT_QPA_PLATFORM could not be followed and what
    // the program falls back to; else why nothing can draw and what to do.
    // Empty where the environment is followed as it is.
    QByteArray Line;
};

// Reads the command line (Argc, Argv as main gets them) and the environment
// that Qt will read, and decides:
// - a platform named with -platform is taken at its word (Qt honours it);
// - with QT_QPA_PLATFORM unset or empty, the program's own choice
//   (OwnPlatform): X11 where an X server answers, even beside a Wayland
//   display (Xwayland on a Wayland desktop), since only on X11 a program can
//   place its windows and keep one above the others; else a Wayland display
//   where Qt has its plugin; else nothing, with NoDisplayMessage's line;
// - QT_QPA_PLATFORM is read as Qt reads it, a list separated by ";" of
//   platforms, each a name (in any case) and its options after ":". The
//   first that can start (its plugin is there, QtHasPlatformPlugin, and so is
//   its display, PlatformUnreachable) is used, as Qt would use it: the
//   variable is left alone when that is the first, else set to that entry
//   alone, so that Qt does not try the others first. Where none can, the
//   program's own choice is used instead, with a line that names the
//   variable, why it cannot be followed and the platform used; and where
//   there is no own choice either, nothing draws, and the line says what to
//   do (unset the variable, or install the package that would bring the
//   platform).
// Its cost where QT_QPA_PLATFORM is unset: one local connection to an X
// server, when one is named (well under a millisecond).
TDisplayChoice ChooseDisplay(int Argc, const char* const* Argv);

// The line the program prints (to its standard error, before it exits with
// 1) when the program's own choice finds no display; empty for Found.
QByteArray NoDisplayMessage(TDisplay Offered);

// The platform that this system offers of itself, as ChooseDisplay takes it
// where QT_QPA_PLATFORM names none (per system). Name is the platform's
// where Offered is Found; QtChoosesIt, whether Qt's own order would start
// that platform without being told.
struct TOwnPlatform {
    TDisplay Offered = TDisplay::None;
    QByteArray Name;
    bool QtChoosesIt = true;
};
TOwnPlatform OwnPlatform(int Argc, const char* const* Argv);

// Why the platform Name (in lower case) finds no display to run on, in a
// few words for the user; empty where it has one (per system). On Linux an
// X11 display (the -display option, else DISPLAY) must be named and its X
// server answer (one local connection); a Wayland compositor must answer at
// its socket (WAYLAND_DISPLAY, else wayland-0, under XDG_RUNTIME_DIR unless
// absolute). Every other platform, and every platform on Windows, is taken
// at its word once its plugin is there.
QByteArray PlatformUnreachable(QLatin1String Name, int Argc, const char* const* Argv);

// Whether the program's Qt has a platform plugin that it loads by the name
// Key (compared as Qt does, ignoring case): one linked into the program
// where Qt is static (HasLinkedPlatformPlugin), else one in the folders Qt
// looks in (HasPlatformPlugin over PlatformPluginFolders).
bool QtHasPlatformPlugin(QLatin1String Key);

// Why the program's Qt has no platform plugin Key, in a few words for the
// user, and the Debian package that would bring it (empty where none
// would: a static Qt has only what is linked in).
struct TMissingPlugin {
    QByteArray Reason;
    QByteArray Package;
};
TMissingPlugin MissingPlatformPlugin(QLatin1String Key);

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

// Whether the window system of Qt's platform Platform (the name
// QGuiApplication::platformName gives) lets a program keep a window above
// the others. Wayland's shells do not: xdg-shell has no such request, so
// there a window's stacking is the user's, through the desktop's own window
// menu. Everywhere else (X11, Windows) the stay-on-top hint is honoured.
bool KeepsWindowsOnTop(QStringView Platform);
