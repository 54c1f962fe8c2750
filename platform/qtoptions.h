// SPDX-License-Identifier: MIT
// Qt's own command-line options for a Widgets program, which the application
// object reads and removes from the command line itself: the one table of
// them, for the display check (which reads -platform and -display before Qt
// starts) and for the program's command line (which lets them pass and lists
// them in --help-all).
#pragma once

#include <span>

struct QtOption {
    const char* Name;
    const char* ValueName; // nullptr: takes no value
    const char* Description;
};

std::span<const QtOption> QtOptions();

// The value of Qt's option Name on the command line (Argc, Argv as main gets
// them), read as Qt reads it: "-Name VALUE" or "--Name VALUE", each option
// taking the argument after it as its value when it has one, so that such a
// value is never taken for an option. Null when the option is not given or
// has no value.
const char* QtOptionValue(int Argc, const char* const* Argv, const char* Name);
