// SPDX-License-Identifier: MIT
// The display check where Qt is a shared library (the Debian-linked build):
// its platform plugins are files in its plugin folders, each from a Debian
// package (platform/display.h).
#include "platform/display.h"

bool QtHasPlatformPlugin(QLatin1String Key)
{
    return HasPlatformPlugin(PlatformPluginFolders(), Key);
}

TMissingPlugin MissingPlatformPlugin(QLatin1String Key)
{
    // Debian packs Qt's Wayland platforms apart, the ones most often
    // missing; the others come with its GUI library or have no package to
    // name.
    const bool Wayland = Key.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0
        || Key.compare(QLatin1String("wayland-egl"), Qt::CaseInsensitive) == 0;
    const QByteArray Package = Wayland ? QByteArrayLiteral("qt6-wayland") : QByteArray();
    const QByteArray Name = '"' + QByteArray(Key.data(), Key.size()) + '"';
    if (Package.isEmpty())
        return { "Qt has no platform plugin " + Name, {} };
    return { "Qt's platform plugin " + Name + " is not installed", Package };
}
