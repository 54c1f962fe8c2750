// SPDX-License-Identifier: MIT
// The dialog under a real window manager (the X session with openbox that
// CTest runs the test in: tests/common/xsession_run.sh). What the
// offscreen platform cannot show: the dialog active again after the
// chooser, with the focus where it was. (Its frame's place, Alt+F4 and the
// window manager's close box are the whole program's scenario's:
// tests/e2e/scenario.py.)
#include "common/chooser.h"
#include "common/forms.h"
#include "common/input.h"
#include "common/modal.h"
#include "ui/getcolor.h"

#include <QtTest>

class TestGetColorX11 : public QObject {
    Q_OBJECT

    testing::ProgramForms FForms;

private slots:
    void initTestCase()
    {
        // The window manager gives a window of this program the focus (the
        // session made sure it focuses windows at all).
        QWidget Probe;
        Probe.resize(40, 40);
        Probe.show();
        Probe.activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(&Probe, 5000), "the window manager never focused a window");
        FForms.Create();
    }
    void cleanupTestCase() { FForms.Destroy(); }
    void cleanup() { testing::VerifyNoLeakedWindows(); }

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
                testing::Key(Qt::Key_Escape);
            });
        QCOMPARE(Active, GetColorForm);
        QCOMPARE(Focus, GetColorForm->BitBtn3);
    }
};

// On the session's display only, never on another one Qt might choose.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qWarning("no X session: run through tests/common/xsession_run.sh");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    TApplication App(argc, argv);
    TestGetColorX11 Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_getcolor_x11.moc"
