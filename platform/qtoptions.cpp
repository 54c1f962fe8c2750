// SPDX-License-Identifier: MIT
#include "platform/qtoptions.h"

#include <cstring>

namespace {

// Holds the table of Qt's command-line options and looks up an option's value by walking the
// arguments with it. The table decides which arguments are consumed as values: an entry with a
// null ValueName takes none, any other takes the next argument. A wrong entry would therefore
// shift how the rest of the line is read.
constexpr QtOption Table[] = {
    { "platform", "name[:options]", "Qt platform plugin to use: xcb, wayland, offscreen ..." },
    { "platformpluginpath", "path", "Folder to load Qt platform plugins from." },
    { "platformtheme", "theme", "Qt platform theme to use." },
    { "plugin", "plugin", "Extra Qt input plugin to load, such as evdevtouch." },
    { "display", "display", "X11 display to use instead of $DISPLAY." },
    { "geometry", "geometry", "X11: place and size of the main window, such as 100x100+50+50." },
    { "qwindowgeometry", "geometry", "Place and size of the main window, such as 100x100+50+50." },
    { "qwindowicon", "icon", "Icon of the main window." },
    { "qwindowtitle", "title", "Title of the main window." },
    { "session", "session", "Session to restore, given by the session manager." },
    { "reverse", nullptr, "Lay the windows out right to left." },
    { "style", "style", "Widget style to use, such as Fusion." },
    { "stylesheet", "file", "Qt style sheet to apply." },
    { "widgetcount", nullptr, "At the end, report the widgets left and the most alive at once." },
};

const QtOption* Find(const char* Name)
{
    for (const QtOption& Option : Table)
        if (std::strcmp(Option.Name, Name) == 0)
            return &Option;
    return nullptr;
}

} // namespace

std::span<const QtOption> QtOptions()
{
    return Table;
}

const char* QtOptionValue(int Argc, const char* const* Argv, const char* Name)
{
    for (int I = 1; I < Argc; ++I) {
        const char* Arg = Argv[I];
        if (Arg[0] != '-')
            continue;
        // Dropping one of two dashes lets Arg + 1 be the bare name in both spellings.
        if (Arg[1] == '-')
            ++Arg;
        const QtOption* Option = Find(Arg + 1);
        if (Option == nullptr || Option->ValueName == nullptr)
            continue;
        // An option at the very end has no value, and nothing follows it to search.
        if (I + 1 >= Argc)
            return nullptr;
        if (std::strcmp(Option->Name, Name) == 0)
            return Argv[I + 1];
        // In "-style -display :1", "-display" is the value of style, so a search for display finds
        // nothing.
        ++I; // the value, not an option
    }
    return nullptr;
}
