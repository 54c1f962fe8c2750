// SPDX-License-Identifier: MIT
// The program in a real X server with a window manager (the session CTest
// runs the test in: tests/common/xsession_run.sh). The program is driven
// from outside, as a user would: keys through the window manager, which
// also reports state, stacking and geometry.

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

const QString MainTitle = QStringLiteral("^Tintbox 1.1$");
const QString DialogTitle = QStringLiteral("^Light Color Selection$");
const QString BoxTitle = QStringLiteral("^Quake color string$");

// Where a window is and how big, as the window manager shows it: the
// frame's top-left corner and the client size.
struct Place {
    QPoint FrameTopLeft;
    QSize ClientSize;
    friend bool operator==(const Place&, const Place&) = default;
};

char* toString(const Place& P)
{
    const QString Text = QStringLiteral("frame at %1,%2, client %3x%4")
                             .arg(P.FrameTopLeft.x())
                             .arg(P.FrameTopLeft.y())
                             .arg(P.ClientSize.width())
                             .arg(P.ClientSize.height());
    return qstrdup(Text.toLatin1().constData());
}

// How the main window is closed at the end.
enum class Closing { Keys, CloseBox };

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

    std::unique_ptr<QProcess> Start(const QString& Program, const QStringList& Args = {}) const
    {
        auto P = std::make_unique<QProcess>();
        P->setProcessEnvironment(Environment());
        P->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        P->start(Program, Args);
        return P;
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

    QString NetWmState(qulonglong Window) const
    {
        return Tool(QStringLiteral("xprop"),
            { QStringLiteral("-id"), IdArg(Window), QStringLiteral("_NET_WM_STATE") });
    }

    // Client windows from bottom to top, as the window manager stacks them.
    QList<qulonglong> Stacking() const
    {
        const QString Out = Tool(QStringLiteral("xprop"),
            { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
        QList<qulonglong> Windows;
        static const QRegularExpression Id(QStringLiteral("0x[0-9a-fA-F]+"));
        for (auto M = Id.globalMatch(Out.section(QLatin1Char('#'), 1)); M.hasNext();)
            Windows << M.next().captured().toULongLong(nullptr, 16);
        return Windows;
    }

    bool Above(qulonglong Upper, qulonglong Lower) const
    {
        const QList<qulonglong> S = Stacking();
        return S.contains(Upper) && S.contains(Lower) && S.indexOf(Upper) > S.indexOf(Lower);
    }

    Place PlaceOf(qulonglong Window) const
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
        return { QPoint(Field("Absolute upper-left X") - Left, Field("Absolute upper-left Y") - Top),
            QSize(Field("Width"), Field("Height")) };
    }

    void Keys(qulonglong Window, const QStringList& Keys) const
    {
        Tool(QStringLiteral("xdotool"),
            { QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(Window) });
        for (const QString& Key : Keys)
            Tool(QStringLiteral("xdotool"),
                { QStringLiteral("key"), QStringLiteral("--clearmodifiers"), Key });
    }

    qulonglong ActiveWindow() const
    {
        return Tool(QStringLiteral("xdotool"), { QStringLiteral("getactivewindow") }).toULongLong();
    }

    // The program started and its main window mapped.
    std::unique_ptr<QProcess> StartTintbox(qulonglong& Window)
    {
        auto P = Start(QStringLiteral(TINTBOX_EXE));
        Window = 0;
        if (!QTest::qWaitFor([&] { return (Window = FindWindow(MainTitle)) != 0; }, 20000))
            return P;
        // Give the window manager time to focus it; a test that needs the
        // focus checks it itself.
        (void)QTest::qWaitFor([&] { return ActiveWindow() == Window; }, 10000);
        return P;
    }

    static bool Ended(QProcess& P, int& Code)
    {
        if (!P.waitForFinished(15000))
            return false;
        Code = P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
        return true;
    }

private slots:
    void initTestCase() { QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "no X session"); }

    void OpensAtItsDesignedPlace()
    {
        qulonglong Main = 0;
        auto Tintbox = StartTintbox(Main);
        QVERIFY(Main != 0);
        QTRY_COMPARE(PlaceOf(Main).FrameTopLeft, QPoint(346, 128));
        QCOMPARE(ActiveWindow(), Main);
        Keys(Main, { QStringLiteral("alt+F4") });
        int Code = -2;
        QVERIFY(Ended(*Tintbox, Code));
        QCOMPARE(Code, 0);
    }

    void AlwaysOnTopKeepsTheWindowAboveOthersAndInPlace()
    {
        qulonglong Main = 0;
        auto Tintbox = StartTintbox(Main);
        QVERIFY(Main != 0);
        // Another application's window over the main window's place.
        auto Client = Start(QStringLiteral(X11CLIENT_EXE),
            { QStringLiteral("Other client"), QStringLiteral("300"), QStringLiteral("100"),
                QStringLiteral("300"), QStringLiteral("200") });
        qulonglong Other = 0;
        QVERIFY(QTest::qWaitFor(
            [&] { return (Other = FindWindow(QStringLiteral("^Other client$"))) != 0; }, 20000));
        QTRY_VERIFY(Above(Other, Main));

        const Place Before = PlaceOf(Main);
        QVERIFY(!NetWmState(Main).contains(QLatin1String("_NET_WM_STATE_ABOVE")));
        // Alt+E, A: "&Always on top".
        Keys(Main, { QStringLiteral("alt+e"), QStringLiteral("a") });
        QTRY_VERIFY(NetWmState(Main).contains(QLatin1String("_NET_WM_STATE_ABOVE")));
        // The other application is activated and raised later: the main
        // window stays above it.
        Tool(QStringLiteral("xdotool"),
            { QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(Other) });
        Tool(QStringLiteral("xdotool"), { QStringLiteral("windowraise"), QString::number(Other) });
        QTRY_COMPARE(ActiveWindow(), Other);
        QVERIFY(Above(Main, Other));
        QCOMPARE(PlaceOf(Main), Before);

        // The tool's own dialog lies beneath it too, and is no transient
        // of it.
        Keys(Main, { QStringLiteral("Return") });
        qulonglong Dialog = 0;
        QVERIFY(QTest::qWaitFor([&] { return (Dialog = FindWindow(DialogTitle)) != 0; }, 20000));
        QTRY_COMPARE(ActiveWindow(), Dialog);
        QVERIFY(Above(Main, Dialog));
        const QString Transient = Tool(QStringLiteral("xprop"),
            { QStringLiteral("-id"), IdArg(Dialog), QStringLiteral("WM_TRANSIENT_FOR") });
        QVERIFY(!Transient.contains(IdArg(Main)));
        Keys(Dialog, { QStringLiteral("Escape") });
        QTRY_COMPARE(FindWindow(DialogTitle), 0ull);
        QTRY_COMPARE(ActiveWindow(), Main);

        // Unchecking takes it out of the above state: the other window
        // raised later covers it again.
        Keys(Main, { QStringLiteral("alt+e"), QStringLiteral("a") });
        QTRY_VERIFY(!NetWmState(Main).contains(QLatin1String("_NET_WM_STATE_ABOVE")));
        Tool(QStringLiteral("xdotool"),
            { QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(Other) });
        Tool(QStringLiteral("xdotool"), { QStringLiteral("windowraise"), QString::number(Other) });
        QTRY_VERIFY(Above(Other, Main));
        QCOMPARE(PlaceOf(Main), Before);

        // Many toggles: no drift of the place or the size.
        for (int Toggle = 1; Toggle <= 12; ++Toggle) {
            Keys(Main, { QStringLiteral("alt+e"), QStringLiteral("a") });
            const bool OnTop = Toggle % 2 == 1;
            QTRY_COMPARE(NetWmState(Main).contains(QLatin1String("_NET_WM_STATE_ABOVE")), OnTop);
            QCOMPARE(PlaceOf(Main), Before);
        }
        QCOMPARE(PlaceOf(Main), Before);

        StopProcess(Client);
        Keys(Main, { QStringLiteral("alt+F4") });
        int Code = -2;
        QVERIFY(Ended(*Tintbox, Code));
        QCOMPARE(Code, 0);
    }

    void ClosingDialogsKeepsItRunningClosingTheMainWindowEndsIt_data()
    {
        QTest::addColumn<int>("MainClose");
        QTest::newRow("Alt+F4") << int(Closing::Keys);
        QTest::newRow("close box") << int(Closing::CloseBox);
    }
    void ClosingDialogsKeepsItRunningClosingTheMainWindowEndsIt()
    {
        QFETCH(int, MainClose);
        qulonglong Main = 0;
        auto Tintbox = StartTintbox(Main);
        QVERIFY(Main != 0);
        // The dialog closed by the window manager.
        Keys(Main, { QStringLiteral("Return") });
        qulonglong Dialog = 0;
        QVERIFY(QTest::qWaitFor([&] { return (Dialog = FindWindow(DialogTitle)) != 0; }, 20000));
        QTRY_COMPARE(ActiveWindow(), Dialog);
        Keys(Dialog, { QStringLiteral("alt+F4") });
        QTRY_COMPARE(FindWindow(DialogTitle), 0ull);
        QCOMPARE(Tintbox->state(), QProcess::Running);
        QTRY_COMPARE(ActiveWindow(), Main);
        // OK (the dialog's first focus), then the result box, closed by
        // the window manager; the main window has the focus again.
        Keys(Main, { QStringLiteral("Return") });
        QVERIFY(QTest::qWaitFor([&] { return (Dialog = FindWindow(DialogTitle)) != 0; }, 20000));
        QTRY_COMPARE(ActiveWindow(), Dialog);
        Keys(Dialog, { QStringLiteral("Return") });
        qulonglong Box = 0;
        QVERIFY(QTest::qWaitFor([&] { return (Box = FindWindow(BoxTitle)) != 0; }, 20000));
        QTRY_COMPARE(ActiveWindow(), Box);
        Keys(Box, { QStringLiteral("alt+F4") });
        QTRY_COMPARE(FindWindow(BoxTitle), 0ull);
        QCOMPARE(Tintbox->state(), QProcess::Running);
        QTRY_COMPARE(ActiveWindow(), Main);

        if (Closing(MainClose) == Closing::Keys) {
            Keys(Main, { QStringLiteral("alt+F4") });
        } else {
            // The close box: the right end of openbox's title bar.
            const Place P = PlaceOf(Main);
            const QString Extents = Tool(QStringLiteral("xprop"),
                { QStringLiteral("-id"), IdArg(Main), QStringLiteral("_NET_FRAME_EXTENTS") });
            const QStringList E = Extents.section(QLatin1Char('='), 1).split(QLatin1Char(','));
            QCOMPARE(E.size(), 4);
            const int FrameWidth
                = P.ClientSize.width() + E.at(0).trimmed().toInt() + E.at(1).trimmed().toInt();
            const int Title = E.at(2).trimmed().toInt();
            const QPoint CloseBox = P.FrameTopLeft + QPoint(FrameWidth - Title / 2 - 1, Title / 2);
            Tool(QStringLiteral("xdotool"),
                { QStringLiteral("mousemove"), QString::number(CloseBox.x()), QString::number(CloseBox.y()),
                    QStringLiteral("click"), QStringLiteral("1") });
        }
        int Code = -2;
        QVERIFY(Ended(*Tintbox, Code));
        QCOMPARE(Code, 0);
    }
};

QTEST_GUILESS_MAIN(TestX11)
#include "tst_x11.moc"
