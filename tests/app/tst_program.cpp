// SPDX-License-Identifier: MIT
// The built program as a process, where no display is needed: without any
// graphical display it says so in one line and exits non-zero. And on a
// Wayland display alone (Weston's headless compositor, started here), where
// Qt's Wayland plugin takes it, or without that plugin the program's own
// line.

#include "common/weston.h"
#include "platform/display.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The X displays a test runs the program without: none at all, and a
// display number that no X server of this machine listens on.
void AddXDisplays()
{
    QTest::addColumn<QString>("display");
    QTest::newRow("no X display") << QString();
    QTest::newRow("an X display that does not answer") << QStringLiteral(":987");
}

// This process's environment with no display and no platform chosen, then
// DISPLAY set to Display unless that is empty.
QProcessEnvironment EnvironmentWithXDisplay(const QString& Display)
{
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.remove(QStringLiteral("DISPLAY"));
    Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!Display.isEmpty())
        Env.insert(QStringLiteral("DISPLAY"), Display);
    return Env;
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void WithoutADisplaySaysSoInOneLine_data() { AddXDisplays(); }

    void WithoutADisplaySaysSoInOneLine()
    {
        QFETCH(QString, display);
        QProcess Program;
        Program.setProcessEnvironment(EnvironmentWithXDisplay(display));
        Program.start(QStringLiteral(TINTBOX_EXE), {});
        QVERIFY(Program.waitForFinished(30000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 1);
        const QByteArray Err = Program.readAllStandardError();
        QCOMPARE(Err.count('\n'), 1);
        QVERIFY2(Err.contains("display"), Err.constData());
        QVERIFY(Program.readAllStandardOutput().isEmpty());
    }

    void OnWaylandAloneRunsThereOrSaysWhatIsMissing_data() { AddXDisplays(); }

    void OnWaylandAloneRunsThereOrSaysWhatIsMissing()
    {
        QFETCH(QString, display);
        Weston Compositor;
        QVERIFY2(Compositor.Start(), "weston (Debian: weston) does not start");

        QProcess Program;
        QProcessEnvironment Env = EnvironmentWithXDisplay(display);
        Env.insert(QStringLiteral("WAYLAND_DISPLAY"), Compositor.Socket());
        Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Compositor.Runtime());
        Program.setProcessEnvironment(Env);
        Program.start(QStringLiteral(TINTBOX_EXE), {});
        QVERIFY(Program.waitForStarted());
        if (QtHasPlatformPlugin(QLatin1String("wayland"))) {
            // On X11, the only other choice, it would have stopped at once.
            QVERIFY2(!Program.waitForFinished(3000), Program.readAllStandardError().constData());
            Program.kill();
            QVERIFY(Program.waitForFinished(10000));
        } else {
            QVERIFY(Program.waitForFinished(30000));
            QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(Program.exitCode(), 1);
            QCOMPARE(
                Program.readAllStandardError(), QByteArray(NoDisplayMessage(TDisplay::WaylandWithoutPlugin)));
        }
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
