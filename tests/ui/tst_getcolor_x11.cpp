// SPDX-License-Identifier: MIT
// The dialog under a real window manager: the test starts its own X server
// (Xvfb on a free display) and openbox. What the
// offscreen platform cannot show: Alt+F4 and the window manager's Close, the
// designed place of the frame, and the dialog active again after the chooser.
#include "common/chooser.h"
#include "common/forms.h"
#include "common/input.h"
#include "common/modal.h"
#include "common/xsession.h"
#include "ui/getcolor.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The test's X session, started by main().
testing::XSession* Session = nullptr;

using testing::Key;

// Types a key combination through the X server, so that the window manager
// sees it as it would see the user's.
bool XKey(const QString& Keys)
{
    return QProcess::execute("xdotool", { "key", Keys }) == 0;
}

} // namespace

class TestGetColorX11 : public QObject {
    Q_OBJECT

    testing::ProgramForms FForms;

private slots:
    void initTestCase()
    {
        // The session is ready when the window manager gives a new window
        // the focus. Now and then a freshly started openbox on Xvfb never
        // focuses anything; a second start of it does.
        bool Ready = false;
        for (int Attempt = 0; Attempt < 3 && !Ready; ++Attempt) {
            if (Attempt > 0)
                QVERIFY2(Session->StartWindowManager(), qPrintable(Session->Error));
            QWidget Probe;
            Probe.resize(40, 40);
            Probe.show();
            Probe.activateWindow();
            Ready = QTest::qWaitForWindowActive(&Probe, 5000);
        }
        QVERIFY2(Ready, "the window manager never focused a window");
        FForms.Create();
    }
    void cleanupTestCase() { FForms.Destroy(); }
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void FrameOpensAtTheDesignedPlace()
    {
        QPoint Place;
        QString S;
        bool Confirmed = true;
        testing::RunModal([&] { Confirmed = GetLightColor(S, false); }, GetColorForm,
            [&](QWidget*) {
                QTRY_VERIFY(GetColorForm->frameGeometry() != GetColorForm->geometry());
                Place = GetColorForm->frameGeometry().topLeft();
                Key(Qt::Key_Escape);
            });
        QVERIFY(!Confirmed);
        QCOMPARE(Place, QPoint(185, 117));
    }

    void AltF4ClosesWithCancelAndKeepsTheTracks()
    {
        GetColorForm->tRed->SetPosition(6);
        bool Typed = false;
        QString S = "caller's text";
        bool Confirmed = true;
        testing::RunModal([&] { Confirmed = GetLightColor(S, false); }, GetColorForm,
            [&](QWidget*) {
                GetColorForm->tRed->setFocus();
                Key(Qt::Key_Down);
                Typed = XKey("alt+F4");
                QTRY_VERIFY(!GetColorForm->isVisible() || GetColorForm->ModalResult() != mrNone);
            });
        QVERIFY(!Confirmed);
        QVERIFY(Typed);
        QCOMPARE(GetColorForm->ModalResult(), mrCancel);
        QCOMPARE(S, QString("caller's text"));
        QCOMPARE(GetColorForm->tRed->Position(), 7);
    }

    void DialogIsActiveAgainAfterTheChooser()
    {
        QWidget* Active = nullptr;
        QWidget* Focus = nullptr;
        QString S;
        testing::RunModal([&] { GetLightColor(S, false); }, GetColorForm,
            [&](QWidget*) {
                testing::RunModal([] { QTest::mouseClick(GetColorForm->BitBtn3, Qt::LeftButton); },
                    ColourChooser, [](QWidget* Chooser) { CancelChooser(Chooser); });
                QVERIFY(testing::WaitActive(GetColorForm));
                Active = QApplication::activeWindow();
                Focus = QApplication::focusWidget();
                Key(Qt::Key_Escape);
            });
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
    testing::XSession X;
    Session = &X;
    if (!X.Start(QStringLiteral("1280x1024x24"))) {
        qWarning("%s", qPrintable(X.Error));
        return 1;
    }
    qputenv("DISPLAY", X.Display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (!X.StartWindowManager(2)) {
        qWarning("%s", qPrintable(X.Error));
        return 1;
    }
    int Result = 1;
    {
        TApplication App(argc, argv);
        TestGetColorX11 Test;
        Result = QTest::qExec(&Test, argc, argv);
    }
    X.Stop();
    return Result;
}

#include "tst_getcolor_x11.moc"
