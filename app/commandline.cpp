// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include "platform/qtoptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <vector>

namespace {

// The parser with every option; Qt's own are hidden unless ShowQtOptions.
void AddOptions(QCommandLineParser& Parser, bool ShowQtOptions)
{
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Parser.setApplicationDescription(
        QStringLiteral("Pick a light colour and copy it as the _color text of a Quake map light.\n"
                       "Qt's own options (--help-all lists them) work too; options may be given\n"
                       "with one dash or two."));
    Parser.addHelpOption();
    Parser.addVersionOption();
    for (const QtOption& Entry : QtOptions()) {
        QCommandLineOption Option(QString::fromLatin1(Entry.Name), QString::fromLatin1(Entry.Description));
        if (Entry.ValueName != nullptr)
            Option.setValueName(QString::fromLatin1(Entry.ValueName));
        if (!ShowQtOptions)
            Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }
}

CommandLineAnswer UsageError(const QString& What)
{
    return { 2, {}, QStringLiteral("tintbox: %1 Try 'tintbox --help'.\n").arg(What) };
}

} // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const QStringList& Arguments)
{
    QCommandLineParser Parser;
    AddOptions(Parser, false);
    if (!Parser.parse(Arguments))
        return UsageError(Parser.errorText());
    // Qt takes the first positional argument as the program's name.
    if (const QStringList Extra = Parser.positionalArguments(); !Extra.isEmpty())
        return UsageError(QStringLiteral("Unexpected argument '%1'.").arg(Extra.first()));
    if (Parser.isSet(QStringLiteral("help-all"))) {
        QCommandLineParser Full;
        AddOptions(Full, true);
        return CommandLineAnswer { 0, Full.helpText(), {} };
    }
    if (Parser.isSet(QStringLiteral("help")))
        return CommandLineAnswer { 0, Parser.helpText(), {} };
    if (Parser.isSet(QStringLiteral("version")))
        return CommandLineAnswer { 0, QStringLiteral("tintbox " TINTBOX_VERSION "\n"), {} };
    return std::nullopt;
}

std::optional<int> HandleCommandLine(int Argc, char** Argv)
{
    // Without arguments there is nothing to answer; the start stays as quick
    // as it is.
    if (Argc < 2)
        return std::nullopt;
    std::optional<CommandLineAnswer> Answer;
    {
        // Copies: QCoreApplication keeps a reference to the count and may
        // take its own options out of the array, which the application
        // object that follows must still find as they were.
        int Count = Argc;
        std::vector<char*> Copy(Argv, Argv + Argc);
        Copy.push_back(nullptr);
        QCoreApplication Core(Count, Copy.data());
        Answer = AnswerCommandLine(QCoreApplication::arguments());
    }
    if (!Answer)
        return std::nullopt;
    std::fputs(Answer->Output.toLocal8Bit().constData(), stdout);
    std::fputs(Answer->Error.toLocal8Bit().constData(), stderr);
    return Answer->ExitStatus;
}
