// SPDX-License-Identifier: MIT
// The display check's parts that are the same for every build
// (platform/display.h says which are not, and where they live).
#include "platform/display.h"

#include "platform/qtoptions.h"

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

namespace {

// One entry of QT_QPA_PLATFORM's list: the platform's name as Qt takes it
// (the first of the parts between colons, in lower case) and the entry as
// written, its options with it.
struct TPlatformEntry {
    QByteArray Name;
    QByteArray Text;
};

// QT_QPA_PLATFORM's list as Qt reads it: entries between semicolons, and in
// each the parts between colons, empty ones skipped alike; an entry without
// a name is no platform.
QList<TPlatformEntry> PlatformEntries(const QByteArray& Value)
{
    QList<TPlatformEntry> Entries;
    for (const QByteArray& Text : Value.split(';')) {
        for (const QByteArray& Part : Text.split(':')) {
            if (!Part.isEmpty()) {
                Entries.append({ Part.toLower(), Text });
                break;
            }
        }
    }
    return Entries;
}

// A missing plugin in the user's words, with the package that brings it.
QByteArray Described(const TMissingPlugin& Missing)
{
    return Missing.Package.isEmpty() ? Missing.Reason : Missing.Reason + " (Debian: " + Missing.Package + ")";
}

// Why the platform Name cannot start here, for the user; empty where it
// can. Package becomes the package that would bring its plugin, if any.
QByteArray WhyNotStarting(const QByteArray& Name, int Argc, const char* const* Argv, QByteArray& Package)
{
    const QLatin1String Key(Name);
    if (QtHasPlatformPlugin(Key))
        return PlatformUnreachable(Key, Argc, Argv);
    const TMissingPlugin Missing = MissingPlatformPlugin(Key);
    if (!Missing.Package.isEmpty())
        Package = Missing.Package;
    return Described(Missing);
}

// Text as one line of standard error: its control characters (the
// variable's value is the user's) shown as "?", and a newline after it.
QByteArray OneLine(QByteArray Text)
{
    for (char& C : Text) {
        if (static_cast<unsigned char>(C) < 0x20 || C == 0x7f)
            C = '?';
    }
    return Text + '\n';
}

} // namespace

TDisplayChoice ChooseDisplay(int Argc, const char* const* Argv)
{
    if (const char* Named = QtOptionValue(Argc, Argv, "platform"))
        return { TDisplay::Found, PlatformEntries(Named).value(0).Name, {}, {} };
    const QByteArray Asked = qgetenv("QT_QPA_PLATFORM");
    if (Asked.isEmpty()) {
        const TOwnPlatform Own = OwnPlatform(Argc, Argv);
        return { Own.Offered, Own.Name, Own.QtChoosesIt ? QByteArray() : Own.Name,
            NoDisplayMessage(Own.Offered) };
    }
    const QList<TPlatformEntry> Entries = PlatformEntries(Asked);
    QByteArrayList Reasons;
    QByteArray Package;
    for (qsizetype I = 0; I < Entries.size(); ++I) {
        const QByteArray Reason = WhyNotStarting(Entries[I].Name, Argc, Argv, Package);
        if (Reason.isEmpty())
            return { TDisplay::Found, Entries[I].Name, I == 0 ? QByteArray() : Entries[I].Text, {} };
        if (!Reasons.contains(Reason))
            Reasons << Reason;
    }
    if (Entries.isEmpty())
        Reasons << "it names no platform";
    const QByteArray Why
        = "tintbox: QT_QPA_PLATFORM=" + Asked + " cannot start here (" + Reasons.join("; ") + ")";
    // The own choice, tried as the variable's entries were: it names a
    // Wayland display without asking its compositor.
    const TOwnPlatform Own = OwnPlatform(Argc, Argv);
    QByteArray NoPackage;
    if (Own.Offered == TDisplay::Found && WhyNotStarting(Own.Name, Argc, Argv, NoPackage).isEmpty())
        return { TDisplay::Found, Own.Name, Own.Name, OneLine(Why + "; falling back to " + Own.Name) };
    const QByteArray Remedy = Package.isEmpty() ? QByteArray("unset QT_QPA_PLATFORM")
                                                : "install " + Package + " (Debian) or unset QT_QPA_PLATFORM";
    return { TDisplay::PlatformCannotStart, {}, {},
        OneLine(Why + ", and no other display answers; " + Remedy) };
}

QByteArray NoDisplayMessage(TDisplay Offered)
{
    switch (Offered) {
    case TDisplay::Found:
    case TDisplay::PlatformCannotStart:
        break;
    case TDisplay::None:
        return "tintbox: no graphical display found (no reachable DISPLAY, no WAYLAND_DISPLAY)\n";
    case TDisplay::WaylandWithoutPlugin:
        return "tintbox: only a Wayland display, and "
            + Described(MissingPlatformPlugin(QLatin1String("wayland")))
            + "; no X server answers on DISPLAY\n";
    }
    return {};
}

bool KeepsWindowsOnTop(QStringView Platform)
{
    return !Platform.startsWith(u"wayland");
}
