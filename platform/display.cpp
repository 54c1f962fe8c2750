// SPDX-License-Identifier: MIT
#include "platform/display.h"

#include <QtGlobal>

#include <cstring>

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

bool X11ServerAnswers()
{
#ifdef TINTBOX_HAVE_XCB
    xcb_connection_t* Connection = xcb_connect(nullptr, nullptr);
    const bool Reachable = xcb_connection_has_error(Connection) == 0;
    xcb_disconnect(Connection);
    return Reachable;
#else
    return true;
#endif
}

} // namespace

QByteArray PreferredPlatform()
{
    if (PlatformChosen() || !HasWayland() || !HasX11Display())
        return {};
    return QByteArrayLiteral("xcb");
}

void SelectPlatform(int Argc, const char* const* Argv)
{
    for (int I = 1; I < Argc; ++I)
        if (std::strcmp(Argv[I], "-platform") == 0 || std::strcmp(Argv[I], "--platform") == 0)
            return;
    const QByteArray Platform = PreferredPlatform();
    if (!Platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", Platform);
}

bool HasDisplay()
{
    if (PlatformChosen() || HasWayland())
        return true;
    return HasX11Display() && X11ServerAnswers();
}
