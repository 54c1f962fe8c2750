// SPDX-License-Identifier: MIT
// The command line: what it answers by itself (help, version, usage
// errors), what it lets through to Qt, and the same as the built program
// sees it with no display at all. The manual page lists the same options as
// the help.

#include "app/commandline.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The option names ("--help", "-h") of help text or of a manual page's
// option entries, with their dashes, sorted; one dash or two as written.
QStringList HelpOptionNames(const QString& Help)
{
    QStringList Names;
    // "  -h, --help                 Displays ..." : the names end at the gap.
    static const QRegularExpression Entry(QStringLiteral("^  (-\\S.*?)(?:  |$)"));
    static const QRegularExpression Name(QStringLiteral("(?:^|, )(--?[a-z][a-z-]*)"));
    for (const QString& Line : Help.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch Match = Entry.match(Line);
        if (!Match.hasMatch())
            continue;
        for (const QRegularExpressionMatch& N : Name.globalMatch(Match.captured(1)))
            Names << N.captured(1);
    }
    Names.sort();
    return Names;
}

QStringList ManPageOptionNames(const QString& Page)
{
    QStringList Names;
    const QStringList Lines = Page.split(QLatin1Char('\n'));
    bool InOptions = false;
    static const QRegularExpression Name(QStringLiteral("(?:^\\.B[IR]? |\" )((?:\\\\-)+[a-z][a-z\\\\-]*)"));
    for (qsizetype I = 0; I < Lines.size(); ++I) {
        if (Lines[I].startsWith(QLatin1String(".SH ")))
            InOptions = Lines[I] == QLatin1String(".SH OPTIONS");
        if (!InOptions || Lines[I] != QLatin1String(".TP") || I + 1 == Lines.size())
            continue;
        for (const QRegularExpressionMatch& N : Name.globalMatch(Lines[I + 1]))
            Names << N.captured(1).remove(QLatin1Char('\\'));
    }
    Names.sort();
    return Names;
}

// The built program run with no display of any kind in its environment.
struct Run {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

Run RunWithoutDisplay(const QStringList& Arguments)
{
    QProcess Program;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    for (const char* Name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        Env.remove(QString::fromLatin1(Name));
    Program.setProcessEnvironment(Env);
    Program.start(QStringLiteral(TINTBOX_EXE), Arguments);
    if (!Program.waitForFinished(30000) || Program.exitStatus() != QProcess::NormalExit)
        return {};
    return { Program.exitCode(), Program.readAllStandardOutput(), Program.readAllStandardError() };
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Qt's own options, with their values in each spelling, pass untouched
    // to the application object: the program goes on to its windows.
    void LetsQtOptionsThrough_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // clang-format off
        QTest::newRow("none") << QStringList {};
        QTest::newRow("-platform") << QStringList { "-platform", "offscreen" };
        QTest::newRow("--platform") << QStringList { "--platform", "xcb" };
        QTest::newRow("-platform with options") << QStringList { "-platform", "offscreen:fontengine=freetype" };
        QTest::newRow("-style=") << QStringList { "-style=Fusion" };
        QTest::newRow("-style and -reverse") << QStringList { "-style", "Fusion", "-reverse" };
        QTest::newRow("X11 display and geometry") << QStringList { "-display", ":5", "-geometry", "80x60+0+0" };
        QTest::newRow("window title with a space") << QStringList { "-qwindowtitle", "My tool" };
        QTest::newRow("session") << QStringList { "-session", "1234abcd" };
        QTest::newRow("plugins and theme") << QStringList { "-platformpluginpath", "/tmp", "-platformtheme", "gtk3", "-plugin", "evdevtouch" };
        QTest::newRow("window icon and geometry") << QStringList { "-qwindowicon", "x.png", "-qwindowgeometry", "1x1" };
        QTest::newRow("style sheet and widget count") << QStringList { "-stylesheet", "a.qss", "-widgetcount" };
        // clang-format on
    }

    void LetsQtOptionsThrough()
    {
        QFETCH(QStringList, arguments);
        arguments.prepend(QStringLiteral("tintbox"));
        const std::optional<CommandLineAnswer> Answer = AnswerCommandLine(arguments);
        QVERIFY2(!Answer, Answer ? qPrintable(Answer->Error) : "");
    }

    // A usage error is one line on standard error that names what is wrong,
    // nothing on standard output, and exit status 2.
    void RejectsInOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        // clang-format off
        QTest::newRow("unknown long option") << QStringList { "--frobnicate" } << "frobnicate";
        QTest::newRow("unknown single-dash option") << QStringList { "-x" } << "'x'";
        QTest::newRow("unknown among known") << QStringList { "-style", "Fusion", "--colour=red" } << "colour";
        QTest::newRow("an argument") << QStringList { "start.map" } << "start.map";
        QTest::newRow("after --") << QStringList { "--", "--help" } << "--help";
        QTest::newRow("a Qt option without its value") << QStringList { "-platform" } << "platform";
        QTest::newRow("a value for --version") << QStringList { "--version=2" } << "version";
        // clang-format on
    }

    void RejectsInOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        arguments.prepend(QStringLiteral("tintbox"));
        const std::optional<CommandLineAnswer> Answer = AnswerCommandLine(arguments);
        QVERIFY(Answer);
        QCOMPARE(Answer->ExitStatus, 2);
        QVERIFY(Answer->Output.isEmpty());
        QVERIFY2(Answer->Error.startsWith(QLatin1String("tintbox: ")), qPrintable(Answer->Error));
        QCOMPARE(Answer->Error.count(QLatin1Char('\n')), 1);
        QVERIFY(Answer->Error.endsWith(QLatin1Char('\n')));
        QVERIFY2(Answer->Error.contains(named), qPrintable(Answer->Error));
    }

    // The built program answers at once, with no display in its environment
    // (as over ssh or in a script), on standard output, with status 0.
    void AnswersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("contains");
        QTest::addColumn<QStringList>("lacks");
        const QStringList Help { "Usage: ", "[options]", "Quake", "-h, --help", "--help-all",
            "-v, --version" };
        const QStringList Qt { "--platform <name[:options]>", "--display <display>", "--style <style>",
            "--reverse" };
        QTest::newRow("--help") << QStringList { "--help" } << Help << Qt;
        QTest::newRow("-h") << QStringList { "-h" } << Help << Qt;
        QTest::newRow("-help") << QStringList { "-help" } << Help << Qt;
        QTest::newRow("--help with a Qt option")
            << QStringList { "-style", "Fusion", "--help" } << Help << Qt;
        QTest::newRow("--help-all") << QStringList { "--help-all" } << Help + Qt << QStringList {};
    }

    void AnswersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, contains);
        QFETCH(QStringList, lacks);
        const Run Result = RunWithoutDisplay(arguments);
        QCOMPARE(Result.ExitCode, 0);
        QCOMPARE(Result.Err, QByteArray());
        const QString Out = QString::fromLocal8Bit(Result.Out);
        for (const QString& Text : contains)
            QVERIFY2(Out.contains(Text), qPrintable(Text + QLatin1String(" missing in:\n") + Out));
        for (const QString& Text : lacks)
            QVERIFY2(!Out.contains(Text), qPrintable(Text + QLatin1String(" listed in:\n") + Out));
    }

    void PrintsItsVersion_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--version") << "--version";
        QTest::newRow("-v") << "-v";
    }

    void PrintsItsVersion()
    {
        QFETCH(QString, option);
        const Run Result = RunWithoutDisplay({ option });
        QCOMPARE(Result.ExitCode, 0);
        QCOMPARE(Result.Out, QByteArray("tintbox " TINTBOX_VERSION "\n"));
        QCOMPARE(Result.Err, QByteArray());
    }

    void RejectsAnUnknownOptionWithStatus2()
    {
        const Run Result = RunWithoutDisplay({ QStringLiteral("--frobnicate") });
        QCOMPARE(Result.ExitCode, 2);
        QCOMPARE(Result.Out, QByteArray());
        QCOMPARE(Result.Err.count('\n'), 1);
        QVERIFY2(Result.Err.contains("frobnicate"), Result.Err.constData());
    }

    // Every option of --help-all has its entry in the manual page, and the
    // page lists no other.
    void ManualPageListsTheHelpsOptions()
    {
        const Run Result = RunWithoutDisplay({ QStringLiteral("--help-all") });
        QCOMPARE(Result.ExitCode, 0);
        QFile Page(QStringLiteral(TINTBOX_MANPAGE));
        QVERIFY2(Page.open(QIODevice::ReadOnly | QIODevice::Text), TINTBOX_MANPAGE);
        const QStringList FromHelp = HelpOptionNames(QString::fromLocal8Bit(Result.Out));
        QVERIFY(FromHelp.contains(QLatin1String("--platform")));
        QCOMPARE(ManPageOptionNames(QString::fromUtf8(Page.readAll())), FromHelp);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
