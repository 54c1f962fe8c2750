// SPDX-License-Identifier: MIT
// The display check on Linux (platform/display.h): an X11 display, its
// server probed through libxcb, and a Wayland display, its compositor
// probed at its socket.
#include "platform/display.h"

#include "platform/qtoptions.h"

#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

namespace {

bool HasWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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
    return !qEnvironmentVariableIsEmpty("DISPLAY") && X11ServerAnswers(nullptr);
}

// Whether a Wayland compositor answers where a Wayland client looks for one:
// the socket that WAYLAND_SOCKET already is, else the one WAYLAND_DISPLAY
// names (wayland-0 where it is unset), in XDG_RUNTIME_DIR unless its path
// is absolute.
bool WaylandAnswers()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true;
    const QByteArray Name = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY")
                                                                         : QByteArrayLiteral("wayland-0");
    if (Name.isEmpty())
        return false;
    QByteArray Path = Name;
    if (!Name.startsWith('/')) {
        const QByteArray Runtime = qgetenv("XDG_RUNTIME_DIR");
        if (Runtime.isEmpty())
            return false;
        Path = Runtime + '/' + Name;
    }
    sockaddr_un Address {};
    Address.sun_family = AF_UNIX;
    if (static_cast<size_t>(Path.size()) >= sizeof Address.sun_path)
        return false;
    std::memcpy(Address.sun_path, Path.constData(), static_cast<size_t>(Path.size()));
    const int Socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Socket < 0)
        return false;
    const bool Answers = connect(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0;
    close(Socket);
    return Answers;
}

} // namespace

TOwnPlatform OwnPlatform(int Argc, const char* const* Argv)
{
    // Qt's own order puts Wayland first wherever a Wayland display is named.
    if (X11Answers(Argc, Argv))
        return { TDisplay::Found, QByteArrayLiteral("xcb"), !HasWayland() };
    if (!HasWayland())
        return { TDisplay::None, {}, true };
    if (!QtHasPlatformPlugin(QLatin1String("wayland")))
        return { TDisplay::WaylandWithoutPlugin, {}, true };
    return { TDisplay::Found, QByteArrayLiteral("wayland"), true };
}

QByteArray PlatformUnreachable(QLatin1String Name, int Argc, const char* const* Argv)
{
    if (Name == QLatin1String("xcb"))
        return X11Answers(Argc, Argv) ? QByteArray() : QByteArrayLiteral("no X server answers on DISPLAY");
    if (Name.startsWith(QLatin1String("wayland")))
        return WaylandAnswers() ? QByteArray() : QByteArrayLiteral("no Wayland compositor answers");
    return {};
}
