// SPDX-License-Identifier: MIT
// The program's entry: the main window Form1 first, which makes it the main
// window, then the dialog GetColorForm, both owned by the application
// object; then the event loop, until the main window is closed.
#include "platform/application.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <cstdio>

#ifdef TINTBOX_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

// Without any graphical display the toolkit would stop with a long report
// of its own and an abort; one clear line does better. On Windows there is
// always the desktop the program was started on (under Wine too, whatever
// DISPLAY says: Wine has made its own display by then).
bool HasDisplay()
{
#ifdef Q_OS_WIN
    return true;
#else
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
#ifdef TINTBOX_HAVE_XCB
    // A DISPLAY that names no reachable X server is no display either. The
    // probe costs one local connection, well under a millisecond.
    xcb_connection_t* Connection = xcb_connect(nullptr, nullptr);
    const bool Reachable = xcb_connection_has_error(Connection) == 0;
    xcb_disconnect(Connection);
    return Reachable;
#else
    return true;
#endif
#endif
}

} // namespace

int main(int Argc, char** Argv)
{
    if (!HasDisplay()) {
        std::fputs(
            "tintbox: no graphical display found (no reachable DISPLAY, no WAYLAND_DISPLAY)\n", stderr);
        return 1;
    }
    TApplication App(Argc, Argv);
    Application->CreateForm(Form1);
    Application->CreateForm(GetColorForm);
    QApplication::setWindowIcon(Form1->windowIcon());
    return Application->Run();
}
