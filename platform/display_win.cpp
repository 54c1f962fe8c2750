// SPDX-License-Identifier: MIT
// The display check on Windows (platform/display.h): one platform of its
// own, and always the desktop the program was started on (under Wine too,
// whatever DISPLAY says: Wine has made its own display by then). A Wayland
// session's variables, seen under Wine, say nothing here; its
// QT_QPA_PLATFORM names a platform this build has not, and the program
// falls back to its own.
#include "platform/display.h"

TOwnPlatform OwnPlatform(int /*Argc*/, const char* const* /*Argv*/)
{
    return { TDisplay::Found, QByteArrayLiteral("windows"), true };
}

QByteArray PlatformUnreachable(QLatin1String /*Name*/, int /*Argc*/, const char* const* /*Argv*/)
{
    return {};
}
