// SPDX-License-Identifier: MIT
// The dialog under a real window manager: the test starts its own X server
// (Xvfb on the first free display of :91 to :93) and openbox. What the
// offscreen platform cannot show: Alt+F4 and the window manager's Close, the
// designed place of the frame, and the dialog active again after the chooser.
#include "common/chooser.h"
#include "common/modal.h"
#include "ui/getcolor.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The first free display of :91 to :93, chosen by main().
QString TestDisplay;

// openbox, started by main() and restarted by StartWindowManager.
QProcess* WindowManager = nullptr;

// Starts openbox and waits until it announces itself on the root window; a
// window mapped before that would never be managed.
bool StartWindowManager()
{
    if (WindowManager->state() != QProcess::NotRunning) {
        WindowManager->terminate();
        WindowManager->waitForFinished();
    }
    WindowManager->start("openbox", { "--sm-disable" });
    if (!WindowManager->waitForStarted())
        return false;
    for (int Try = 0; Try < 200; ++Try) {
        QProcess Probe;
        Probe.start("xprop", { "-display", TestDisplay, "-root", "_NET_SUPPORTING_WM_CHECK" });
        if (Probe.waitForFinished() && Probe.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

void Key(int KeyCode, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(KeyCode), Modifiers);
}

// Types a key combination through the X server, so that the window manager
// sees it as it would see the user's.
bool XKey(const QString& Keys)
{
    return QProcess::execute("xdotool", { "key", Keys }) == 0;
}

} // namespace

class TestGetColorX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The session is ready when the window manager gives a new window
        // the focus. Now and then a freshly started openbox on Xvfb never
        // focuses anything; a second start of it does.
        bool Ready = false;
        for (int Attempt = 0; Attempt < 3 && !Ready; ++Attempt) {
            if (Attempt > 0)
                QVERIFY(StartWindowManager());
            QWidget Probe;
            Probe.resize(40, 40);
            Probe.show();
            Probe.activateWindow();
            Ready = QTest::qWaitForWindowActive(&Probe, 5000);
        }
        QVERIFY2(Ready, "the window manager never focused a window");
        GetColorForm = new TGetColorForm;
    }
    void cleanupTestCase()
    {
        delete GetColorForm;
        GetColorForm = nullptr;
    }
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void FrameOpensAtTheDesignedPlace()
    {
        QPoint Place;
        testing::WhenModal(GetColorForm, [&](QWidget*) {
            QVERIFY(testing::WaitActive(GetColorForm));
            QTRY_VERIFY(GetColorForm->frameGeometry() != GetColorForm->geometry());
            Place = GetColorForm->frameGeometry().topLeft();
            Key(Qt::Key_Escape);
        });
        QString S;
        QVERIFY(!GetLightColor(S, false));
        QCOMPARE(Place, QPoint(185, 117));
    }

    void AltF4ClosesWithCancelAndKeepsTheTracks()
    {
        GetColorForm->tRed->SetPosition(6);
        bool Typed = false;
        testing::WhenModal(GetColorForm, [&](QWidget*) {
            QVERIFY(testing::WaitActive(GetColorForm));
            GetColorForm->tRed->setFocus();
            Key(Qt::Key_Down);
            Typed = XKey("alt+F4");
            QTRY_VERIFY(!GetColorForm->isVisible() || GetColorForm->ModalResult() != mrNone);
        });
        QString S = "caller's text";
        QVERIFY(!GetLightColor(S, false));
        QVERIFY(Typed);
        QCOMPARE(GetColorForm->ModalResult(), mrCancel);
        QCOMPARE(S, QString("caller's text"));
        QCOMPARE(GetColorForm->tRed->Position(), 7);
    }

    void DialogIsActiveAgainAfterTheChooser()
    {
        QWidget* Active = nullptr;
        QWidget* Focus = nullptr;
        testing::WhenModal(GetColorForm, [&](QWidget*) {
            QVERIFY(testing::WaitActive(GetColorForm));
            testing::WhenModal(ActiveChooser, [](QWidget* Chooser) {
                QVERIFY(testing::WaitActive(Chooser));
                CancelChooser(Chooser);
            });
            QTest::mouseClick(GetColorForm->BitBtn3, Qt::LeftButton);
            QVERIFY(testing::WaitActive(GetColorForm));
            Active = QApplication::activeWindow();
            Focus = QApplication::focusWidget();
            Key(Qt::Key_Escape);
        });
        QString S;
        GetLightColor(S, false);
        QCOMPARE(Active, GetColorForm);
        QCOMPARE(Focus, GetColorForm->BitBtn3);
    }
};

// Starts Xvfb and openbox on the test's own display, runs the tests there,
// and stops both.
int main(int argc, char** argv)
{
    for (const char* Tool : { "Xvfb", "openbox", "xdotool" })
        if (QStandardPaths::findExecutable(Tool).isEmpty()) {
            qWarning("%s is not installed: nothing to test", Tool);
            return 0;
        }
    // A display whose lock file is there belongs to another server; a server
    // that ends before it takes clients gives its display up as well.
    QProcess Server;
    bool Ready = false;
    for (const char* Candidate : { ":91", ":92", ":93" }) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(QLatin1String(Candidate + 1))))
            continue;
        TestDisplay = QString::fromLatin1(Candidate);
        Server.start("Xvfb", { TestDisplay, "-screen", "0", "1280x1024x24", "-nolisten", "tcp" });
        if (!Server.waitForStarted())
            continue;
        for (int Try = 0; Try < 400 && !Ready && Server.state() == QProcess::Running; ++Try) {
            QProcess Probe;
            Probe.setStandardOutputFile(QProcess::nullDevice());
            Probe.setStandardErrorFile(QProcess::nullDevice());
            Probe.start("xdpyinfo", { "-display", TestDisplay });
            Ready = Probe.waitForFinished() && Probe.exitStatus() == QProcess::NormalExit
                && Probe.exitCode() == 0;
            if (!Ready)
                QThread::msleep(50);
        }
        if (Ready)
            break;
        qWarning("Xvfb on %s did not take clients", qPrintable(TestDisplay));
        Server.kill();
        Server.waitForFinished();
    }
    if (!Ready) {
        qWarning("no X server could be started on :91 to :93");
        return 1;
    }
    qputenv("DISPLAY", TestDisplay.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QProcess Manager;
    WindowManager = &Manager;
    int Result = 1;
    const bool Managed = StartWindowManager() || StartWindowManager();
    if (!Managed)
        qWarning("openbox did not take the screen on %s", qPrintable(TestDisplay));
    if (Managed) {
        QApplication App(argc, argv);
        TestGetColorX11 Test;
        Result = QTest::qExec(&Test, argc, argv);
    }
    Manager.terminate();
    Manager.waitForFinished();
    Server.terminate();
    Server.waitForFinished();
    return Result;
}

#include "tst_getcolor_x11.moc"
