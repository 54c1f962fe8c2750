// SPDX-License-Identifier: MIT
// The display check where Qt is linked into the program (the portable and
// the Windows build): its platform plugins are the ones linked with it, the
// X11 one alone in the portable build (which reaches a Wayland desktop
// through Xwayland), and none can be added (platform/display.h).
#include "platform/display.h"

bool QtHasPlatformPlugin(QLatin1String Key)
{
    return HasLinkedPlatformPlugin(Key);
}

TMissingPlugin MissingPlatformPlugin(QLatin1String Key)
{
    return { "this build has no \"" + QByteArray(Key.data(), Key.size()) + "\" platform linked in", {} };
}
