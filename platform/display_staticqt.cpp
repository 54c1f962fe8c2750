// SPDX-License-Identifier: MIT
// The display check where Qt is linked into the program (the portable and
// the Windows build): its platform plugins are the ones linked with it, the
// X11 one alone on Linux, and none can be added (platform/display.h).
#include "platform/display.h"

bool QtHasPlatformPlugin(QLatin1String Key)
{
    return HasLinkedPlatformPlugin(Key);
}

const char* MissingWaylandPluginMessage()
{
    return "tintbox: this build reaches a Wayland desktop through Xwayland, "
           "and no X server answers on DISPLAY\n";
}
