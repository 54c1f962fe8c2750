// SPDX-License-Identifier: MIT
#include "platform/display.h"

#include <QtGlobal>

#include <cstring>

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

// The value of one of Qt's own options ("-Name VALUE", or "--Name VALUE",
// which Qt reads the same way); null when the option is not given or has no
// value.
const char* QtOption(int Argc, const char* const* Argv, const char* Name)
{
    for (int I = 1; I + 1 < Argc; ++I) {
        const char* Arg = Argv[I];
        if (Arg[0] != '-')
            continue;
        if (Arg[1] == '-')
            ++Arg;
        if (std::strcmp(Arg + 1, Name) == 0)
            return Argv[I + 1];
    }
    return nullptr;
}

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
    if (QtOption(Argc, Argv, "platform"))
        return;
    const QByteArray Platform = PreferredPlatform();
    if (!Platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", Platform);
}

bool HasDisplay(int Argc, const char* const* Argv)
{
    if (QtOption(Argc, Argv, "platform") || PlatformChosen() || HasWayland())
        return true;
    if (const char* Named = QtOption(Argc, Argv, "display"))
        return *Named != '\0' && X11ServerAnswers(Named);
    return HasX11Display() && X11ServerAnswers(nullptr);
}

#endif
