// SPDX-License-Identifier: MIT
// The program in a real X server with a window manager (the session CTest
// runs the test in: tests/common/xsession_run.sh), read from outside
// through the window manager: where the main window opens, and that it has
// the focus. What needs a whole desktop session (the clipboard, the window
// manager's close box, "Always on top" against another program, the exit
// status) is tests/e2e/e2e.sh's.

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

const QString MainTitle = QStringLiteral("^Tintbox 1.1$");

// Ends a process that the test started (SIGTERM, then SIGKILL after 5 s)
// and drops it; nothing when there is none.
void StopProcess(std::unique_ptr<QProcess>& P)
{
    if (P && P->state() != QProcess::NotRunning) {
        P->terminate();
        if (!P->waitForFinished(5000)) {
            P->kill();
            P->waitForFinished();
        }
    }
    P.reset();
}

} // namespace

class TestX11 : public QObject {
    Q_OBJECT

    // The session's, without the test's choice of Qt's platform: the
    // program makes its own.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return Env;
    }

    // Runs a tool against the test's display and gives its output.
    QString Tool(const QString& Program, const QStringList& Args) const
    {
        QProcess P;
        P.setProcessEnvironment(Environment());
        P.start(Program, Args);
        if (!P.waitForFinished(20000)) {
            P.kill();
            P.waitForFinished();
            return {};
        }
        return QString::fromLocal8Bit(P.readAllStandardOutput()).trimmed();
    }

    // The first mapped window whose title matches, 0 if none.
    qulonglong FindWindow(const QString& Title) const
    {
        const QString Out = Tool(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), Title });
        return Out.isEmpty() ? 0 : Out.split(QLatin1Char('\n')).first().toULongLong();
    }

    // A window id as the X tools take it.
    static QString IdArg(qulonglong Window) { return QStringLiteral("0x%1").arg(Window, 0, 16); }

    // The top-left corner of the window's frame, as the window manager
    // shows it.
    QPoint FrameTopLeft(qulonglong Window) const
    {
        const QString Info = Tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), IdArg(Window) });
        const auto Field = [&Info](const char* Name) {
            const QRegularExpression R(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(Name)));
            return R.match(Info).captured(1).toInt();
        };
        const QString Extents = Tool(QStringLiteral("xprop"),
            { QStringLiteral("-id"), IdArg(Window), QStringLiteral("_NET_FRAME_EXTENTS") });
        const QStringList E = Extents.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        const int Left = E.size() == 4 ? E.at(0).trimmed().toInt() : 0;
        const int Top = E.size() == 4 ? E.at(2).trimmed().toInt() : 0;
        return { Field("Absolute upper-left X") - Left, Field("Absolute upper-left Y") - Top };
    }

    qulonglong ActiveWindow() const
    {
        return Tool(QStringLiteral("xdotool"), { QStringLiteral("getactivewindow") }).toULongLong();
    }

    // The program started in Env and its main window mapped.
    std::unique_ptr<QProcess> StartTintbox(qulonglong& Window, const QProcessEnvironment& Env)
    {
        auto P = std::make_unique<QProcess>();
        P->setProcessEnvironment(Env);
        P->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        P->start(QStringLiteral(TINTBOX_EXE));
        Window = 0;
        if (!QTest::qWaitFor([&] { return (Window = FindWindow(MainTitle)) != 0; }, 20000))
            return P;
        // Give the window manager time to focus it; a test that needs the
        // focus checks it itself.
        (void)QTest::qWaitFor([&] { return ActiveWindow() == Window; }, 10000);
        return P;
    }

private slots:
    void initTestCase() { QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "no X session"); }

    // The place is the design's whatever the density and the locale the
    // program runs in.
    void OpensAtItsDesignedPlaceAndActive_data()
    {
        QTest::addColumn<QStringList>("Settings");
        QTest::newRow("default density") << QStringList {};
        QTest::newRow("120 dpi") << QStringList { "QT_ENABLE_HIGHDPI_SCALING=0", "QT_FONT_DPI=120" };
        QTest::newRow("decimal comma locale") << QStringList { "LC_ALL=de_DE.UTF-8" };
    }
    void OpensAtItsDesignedPlaceAndActive()
    {
        QFETCH(QStringList, Settings);
        QProcessEnvironment Env = Environment();
        for (const QString& Setting : Settings)
            Env.insert(Setting.section(QLatin1Char('='), 0, 0), Setting.section(QLatin1Char('='), 1));
        qulonglong Main = 0;
        auto Tintbox = StartTintbox(Main, Env);
        QVERIFY(Main != 0);
        QTRY_COMPARE(FrameTopLeft(Main), QPoint(346, 128));
        QCOMPARE(ActiveWindow(), Main);
        StopProcess(Tintbox);
    }
};

QTEST_GUILESS_MAIN(TestX11)
#include "tst_x11.moc"
