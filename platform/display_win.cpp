// SPDX-License-Identifier: MIT
// The display check on Windows: one platform (the offscreen one only by
// QT_QPA_PLATFORM; a Wayland session's variables, seen under Wine, say
// nothing there) and always the desktop the program was started on (under
// Wine too, whatever DISPLAY says: Wine has made its own display by then).
#include "platform/display.h"

QByteArray PreferredPlatform()
{
    return {};
}

void SelectPlatform(int /*Argc*/, const char* const* /*Argv*/)
{
}

TDisplay FindDisplay(int /*Argc*/, const char* const* /*Argv*/)
{
    return TDisplay::Found;
}
