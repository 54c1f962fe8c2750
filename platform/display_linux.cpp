// SPDX-License-Identifier: MIT
// The display check on Linux: an X11 display, its server probed through
// libxcb, and a Wayland display (platform/display.h).
#include "platform/display.h"

#include "platform/qtoptions.h"

#include <QtGlobal>

#include <xcb/xcb.h>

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
bool X11ServerAnswers(const char* Name)
{
    xcb_connection_t* Connection = xcb_connect(Name, nullptr);
    const bool Reachable = xcb_connection_has_error(Connection) == 0;
    xcb_disconnect(Connection);
    return Reachable;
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
