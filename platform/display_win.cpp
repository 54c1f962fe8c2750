// SPDX-License-Identifier: MIT
// The display check on Windows (platform/display.h): one platform of its
// own, and always the desktop the program was started on (under Wine too,
// whatever DISPLAY says: Wine has made its own display by then). A
// QT_QPA_PLATFORM that names a platform this build has not falls back to
// it (Wine keeps the Unix side's QT_* variables from Windows programs:
// there WINEQT_QPA_PLATFORM is what a Windows program reads as
// QT_QPA_PLATFORM).
#include "platform/display.h"

TOwnPlatform OwnPlatform(int /*Argc*/, const char* const* /*Argv*/)
{
    return { TDisplay::Found, QByteArrayLiteral("windows"), true };
}

QByteArray PlatformUnreachable(QLatin1String /*Name*/, int /*Argc*/, const char* const* /*Argv*/)
{
    return {};
}
