// SPDX-License-Identifier: MIT
// The built program under each QT_QPA_PLATFORM a desktop may export, run as
// a user would run it, in a real X server (the session CTest runs the test
// in: tests/common/xsession_run.sh), with or without DISPLAY, and beside a
// Wayland compositor (Weston's headless one) or none: the platform it
// starts on, as Qt's own log of its plugins says, and its line on standard
// error; or where nothing can draw, exit code 1 and one line. Never Qt's
// abort. The Debian-linked build and the static one (the portable build,
// which links the X11 platform alone) each have their column.

#include "common/weston.h"
#include "platform/display.h"

#include <QProcess>
#include <QtTest>

#include <optional>

namespace {

// What the program does: starts on Platform, noting on standard error that
// QT_QPA_PLATFORM could not be followed or not; or, with Platform empty,
// ends with exit code 1 and its one line.
struct TOutcome {
    QByteArray Platform;
    bool Noted = false;
};
const TOutcome Xcb { "xcb", false };
const TOutcome XcbNoted { "xcb", true };
const TOutcome Wayland { "wayland", false };
const TOutcome Offscreen { "offscreen", false };
const TOutcome Ends { {}, true };

// The line with which Qt's platform loader reports the plugin it started
// (its debug category qt.qpa.plugin, turned on for the program).
QByteArray LoadedLine(const QByteArray& Platform)
{
    return "Successfully loaded Qt platform plugin \"" + Platform + '"';
}

} // namespace

Q_DECLARE_METATYPE(TOutcome)

class TestQtPlatform : public QObject {
    Q_OBJECT

private slots:
    void StartsWhereItCanAndNeverAborts_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("Qpa");
        QTest::addColumn<bool>("X11");
        QTest::addColumn<bool>("Compositor");
        QTest::addColumn<TOutcome>("DebianLinked");
        QTest::addColumn<TOutcome>("Static");
        const auto Row = [](const char* Tag, std::optional<QByteArray> Qpa, bool X11, bool Compositor,
                             TOutcome DebianLinked, TOutcome Static) {
            QTest::newRow(Tag) << Qpa << X11 << Compositor << DebianLinked << Static;
        };
        const bool X = true;
        const bool Weston = true;
        Row("wayland without a compositor", "wayland", X, !Weston, XcbNoted, XcbNoted);
        Row("wayland without a compositor or X", "wayland", !X, !Weston, Ends, Ends);
        Row("wayland in a Wayland session", "wayland", X, Weston, Wayland, XcbNoted);
        Row("wayland on a compositor without X", "wayland", !X, Weston, Wayland, Ends);
        Row("nonsense", "nonsense", X, !Weston, XcbNoted, XcbNoted);
        Row("nonsense without X", "nonsense", !X, !Weston, Ends, Ends);
        Row("wayland;xcb without a compositor", "wayland;xcb", X, !Weston, Xcb, Xcb);
        Row("empty value", "", X, !Weston, Xcb, Xcb);
        Row("offscreen", "offscreen", X, !Weston, Offscreen, XcbNoted);
        Row("offscreen without X", "offscreen", !X, !Weston, Offscreen, Ends);
        Row("xcb", "xcb", X, !Weston, Xcb, Xcb);
        Row("unset, in a Wayland session", std::nullopt, X, Weston, Xcb, Xcb);
    }
    void StartsWhereItCanAndNeverAborts()
    {
        QFETCH(std::optional<QByteArray>, Qpa);
        QFETCH(bool, X11);
        QFETCH(bool, Compositor);
#ifdef QT_STATIC
        QFETCH(TOutcome, Static);
        const TOutcome Expected = Static;
#else
        QFETCH(TOutcome, DebianLinked);
        const TOutcome Expected = DebianLinked;
        if (Expected.Platform == "wayland" && !QtHasPlatformPlugin(QLatin1String("wayland")))
            QSKIP("Qt's Wayland plugin (Debian: qt6-wayland) is not installed");
#endif
        Weston Session;
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!X11)
            Env.remove(QStringLiteral("DISPLAY"));
        Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Session.Runtime());
        if (Compositor) {
            QVERIFY2(Session.Start(), "weston (Debian: weston) does not start");
            Env.insert(QStringLiteral("WAYLAND_DISPLAY"), Session.Socket());
        }
        if (Qpa)
            Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(*Qpa));
        // Qt's own lines marked as such; the program's own start "tintbox:".
        Env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.plugin.debug=true"));
        Env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("qt: %{category}: %{message}"));

        QProcess Program;
        Program.setProcessEnvironment(Env);
        Program.start(QStringLiteral(TINTBOX_EXE), {});
        QVERIFY(Program.waitForStarted());
        QByteArray Err;
        if (Expected.Platform.isEmpty()) {
            QVERIFY(Program.waitForFinished(30000));
            Err = Program.readAllStandardError();
            QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(Program.exitCode(), 1);
        } else {
            // Until Qt has started a platform, or the program has ended.
            QTRY_VERIFY_WITH_TIMEOUT(
                (Err += Program.readAllStandardError()).contains("Successfully loaded Qt platform plugin")
                    || Program.state() == QProcess::NotRunning,
                30000);
            QVERIFY2(Program.state() == QProcess::Running, Err.constData());
            Program.kill();
            QVERIFY(Program.waitForFinished(10000));
            Err += Program.readAllStandardError();
            QVERIFY2(Err.contains(LoadedLine(Expected.Platform)), Err.constData());
            // Qt tried no platform before it that failed.
            QVERIFY2(!Err.contains("Could not"), Err.constData());
        }
        QByteArrayList Own;
        for (const QByteArray& Line : Err.split('\n')) {
            if (Line.startsWith("tintbox:"))
                Own << Line;
            else
                QVERIFY2(Line.isEmpty() || Line.startsWith("qt: "), Err.constData());
        }
        QCOMPARE(Own.size(), Expected.Noted ? 1 : 0);
        if (Expected.Noted) {
            QVERIFY2(
                Own[0].startsWith("tintbox: QT_QPA_PLATFORM=" + Qpa.value_or("") + ' '), Err.constData());
            const QByteArray Then = Expected.Platform.isEmpty() ? "unset QT_QPA_PLATFORM"
                                                                : "falling back to " + Expected.Platform;
            QVERIFY2(Own[0].endsWith(Then), Err.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestQtPlatform)
#include "tst_qtplatform.moc"
