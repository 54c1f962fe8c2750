// SPDX-License-Identifier: MIT
// The display check where Qt is a shared library (the Debian-linked build):
// its platform plugins are files in its plugin folders, each from a Debian
// package (platform/display.h).
#include "platform/display.h"

bool QtHasPlatformPlugin(QLatin1String Key)
{
    return HasPlatformPlugin(PlatformPluginFolders(), Key);
}

const char* MissingWaylandPluginMessage()
{
    return "tintbox: Qt's Wayland platform plugin is not installed (Debian: qt6-wayland), "
           "and no X server answers on DISPLAY\n";
}
