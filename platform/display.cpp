// SPDX-License-Identifier: MIT
#include "platform/display.h"

#include "platform/qtoptions.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

// Windows has one platform (the offscreen one only by QT_QPA_PLATFORM; a
// Wayland session's variables, seen under Wine, say nothing there) and
// always the desktop the program was started on (under Wine too, whatever
// DISPLAY says: Wine has made its own display by then).

QByteArray PreferredPlatform()
{
    return {};
}

void SelectPlatform(int /*Argc*/, const char* const* /*Argv*/)
{
}

bool HasDisplay(int /*Argc*/, const char* const* /*Argv*/)
{
    return true;
}

#else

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

// Name is an X display name; null means DISPLAY's.
bool X11ServerAnswers([[maybe_unused]] const char* Name)
{
#ifdef TINTBOX_HAVE_XCB
    xcb_connection_t* Connection = xcb_connect(Name, nullptr);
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
    if (QtOptionValue(Argc, Argv, "platform"))
        return;
    const QByteArray Platform = PreferredPlatform();
    if (!Platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", Platform);
}

bool HasDisplay(int Argc, const char* const* Argv)
{
    if (QtOptionValue(Argc, Argv, "platform") || PlatformChosen() || HasWayland())
        return true;
    if (const char* Named = QtOptionValue(Argc, Argv, "display"))
        return *Named != '\0' && X11ServerAnswers(Named);
    return HasX11Display() && X11ServerAnswers(nullptr);
}

#endif
