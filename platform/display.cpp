// SPDX-License-Identifier: MIT
// The display check's parts that are the same for every build
// (platform/display.h says which are not, and where they live).
#include "platform/display.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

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

const char* NoDisplayMessage(TDisplay Offered)
{
    switch (Offered) {
    case TDisplay::Found:
        break;
    case TDisplay::None:
        return "tintbox: no graphical display found (no reachable DISPLAY, no WAYLAND_DISPLAY)\n";
    case TDisplay::WaylandWithoutPlugin:
        return MissingWaylandPluginMessage();
    }
    return "";
}

bool KeepsWindowsOnTop(QStringView Platform)
{
    return !Platform.startsWith(u"wayland");
}
