// SPDX-License-Identifier: MIT
#include "platform/display.h"

#include "platform/qtoptions.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtGlobal>

namespace {

// Whether a plugin's metadata (as QPluginLoader gives it) names Key among
// the keys it is loaded by.
bool MetaDataHasKey(const QJsonObject& Meta, QLatin1String Key)
{
    const QJsonArray Keys
        = Meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    for (const QJsonValue& Name : Keys) {
        if (Name.toString().compare(Key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool HasLinkedPlatformPlugin(QLatin1String Key)
{
    // The interface of platform plugins (QPlatformIntegrationFactoryInterface_iid,
    // a private header's), without its version.
    const QLatin1String Platforms("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");
    for (const QStaticPlugin& Plugin : QPluginLoader::staticPlugins()) {
        const QJsonObject Meta = Plugin.metaData();
        if (Meta.value(QLatin1String("IID")).toString().startsWith(Platforms) && MetaDataHasKey(Meta, Key))
            return true;
    }
    return false;
}

const char* NoDisplayMessage(TDisplay Offered)
{
    switch (Offered) {
    case TDisplay::Found:
        break;
    case TDisplay::None:
        return "tintbox: no graphical display found (no reachable DISPLAY, no WAYLAND_DISPLAY)\n";
    case TDisplay::WaylandWithoutPlugin:
#ifdef QT_STATIC
        // The portable build: its Qt is linked in, with the X11 plugin alone.
        return "tintbox: this build reaches a Wayland desktop through Xwayland, "
               "and no X server answers on DISPLAY\n";
#else
        return "tintbox: Qt's Wayland platform plugin is not installed (Debian: qt6-wayland), "
               "and no X server answers on DISPLAY\n";
#endif
    }
    return "";
}

bool KeepsWindowsOnTop(QStringView Platform)
{
    return !Platform.startsWith(u"wayland");
}

#ifdef Q_OS_WIN

// Windows has one platform (the offscreen one only by QT_QPA_PLATFORM; a
// Wayland session's variables, seen under Wine, say nothing there) and
// always the desktop the program was started on (under Wine too, whatever
// DISPLAY says: Wine has made its own display by then).

QByteArray PreferredPlatform()
{
    return {};
}

void SelectPlatform(int /*Argc*/, const char* const* /*Argv*/)
{
}

TDisplay FindDisplay(int /*Argc*/, const char* const* /*Argv*/)
{
    return TDisplay::Found;
}

#else

#include <QCoreApplication>
#include <QDir>

#ifdef TINTBOX_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

bool PlatformChosen()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

bool HasWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool HasX11Display()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// Name is an X display name; null means DISPLAY's.
bool X11ServerAnswers([[maybe_unused]] const char* Name)
{
#ifdef TINTBOX_HAVE_XCB
    xcb_connection_t* Connection = xcb_connect(Name, nullptr);
    const bool Reachable = xcb_connection_has_error(Connection) == 0;
    xcb_disconnect(Connection);
    return Reachable;
#else
    return true;
#endif
}

// Whether the X11 display the command line (-display) or else DISPLAY names
// has an X server that answers.
bool X11Answers(int Argc, const char* const* Argv)
{
    if (const char* Named = QtOptionValue(Argc, Argv, "display"))
        return *Named != '\0' && X11ServerAnswers(Named);
    return HasX11Display() && X11ServerAnswers(nullptr);
}

} // namespace

QStringList PlatformPluginFolders()
{
    QStringList Folders;
    const QString Own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!Own.isEmpty())
        Folders << Own;
    for (const QString& Path : QCoreApplication::libraryPaths())
        Folders << Path + QStringLiteral("/platforms");
    return Folders;
}

bool HasPlatformPlugin(const QStringList& Folders, QLatin1String Key)
{
    for (const QString& Folder : Folders) {
        for (const QFileInfo& File : QDir(Folder).entryInfoList(QDir::Files)) {
            if (MetaDataHasKey(QPluginLoader(File.filePath()).metaData(), Key))
                return true;
        }
    }
    return false;
}

QByteArray PreferredPlatform()
{
    if (PlatformChosen() || !HasWayland() || !HasX11Display() || !X11ServerAnswers(nullptr))
        return {};
    return QByteArrayLiteral("xcb");
}

void SelectPlatform(int Argc, const char* const* Argv)
{
    if (QtOptionValue(Argc, Argv, "platform"))
        return;
    const QByteArray Platform = PreferredPlatform();
    if (!Platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", Platform);
}

TDisplay FindDisplay(int Argc, const char* const* Argv)
{
    if (QtOptionValue(Argc, Argv, "platform") || PlatformChosen() || X11Answers(Argc, Argv))
        return TDisplay::Found;
    if (HasWayland())
        return QtHasPlatformPlugin(QLatin1String("wayland")) ? TDisplay::Found
                                                             : TDisplay::WaylandWithoutPlugin;
    return TDisplay::None;
}

#endif

bool QtHasPlatformPlugin(QLatin1String Key)
{
#if defined(QT_STATIC) || defined(Q_OS_WIN)
    return HasLinkedPlatformPlugin(Key);
#else
    return HasPlatformPlugin(PlatformPluginFolders(), Key);
#endif
}
