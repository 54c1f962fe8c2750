// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line, answered before any window or display is
// needed, so that --help and --version work over ssh and in scripts.
//
// Tintbox has no options of its own that change what it does: it answers
// -h/--help, --help-all (which adds Qt's own options), -v/--version, and
// lets Qt's own options (-platform, -display, -style ...) through untouched
// for the application object to read. Options are taken with one dash or
// two (-platform and --platform are the same). Anything else is a usage
// error: one line on standard error naming it, exit status 2.

struct CommandLineAnswer {
    int ExitStatus = 0;
    QString Output; // for standard output
    QString Error; // for standard error
};

// Answers Arguments (the program's name first, as in argv). Returns nothing
// when the program is to go on and start its windows. Needs a
// QCoreApplication (or a subclass) for the program's name in the help.
std::optional<CommandLineAnswer> AnswerCommandLine(const QStringList& Arguments);

// main()'s step: with any arguments, answers them in a short-lived
// QCoreApplication (no display touched) and prints the answer. Returns the
// exit status when the program is to end there; nothing when it goes on,
// with Argc and Argv as they were.
std::optional<int> HandleCommandLine(int Argc, char** Argv);
