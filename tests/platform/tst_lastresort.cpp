// SPDX-License-Identifier: MIT
// The application object's last resort: an exception thrown by a handler
// that the platform did not raise (here a slot on Qt's own clicked signal)
// reaches the event loop, is shown like any other and the loop goes on.

#include "common/modal.h"
#include "platform/application.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

class TestLastResort : public QObject {
    Q_OBJECT

private slots:
    void ExceptionOutsideTheBoundaryIsShownAndTheLoopGoesOn()
    {
        QWidget* Main = nullptr;
        Application->CreateForm(Main);
        auto* Button = new QPushButton(QStringLiteral("Throw"), Main);
        int Clicks = 0;
        QObject::connect(Button, &QPushButton::pressed, Main, [&] { ++Clicks; });
        QObject::connect(Button, &QPushButton::clicked, Main,
            [] { throw std::runtime_error("Track position out of range"); });
        QStringList Texts;
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(Main->isVisible());
            for (int Round = 0; Round < 2 && !QTest::currentTestFailed(); ++Round) {
                testing::RunModal([&] { QTest::mouseClick(Button, Qt::LeftButton); }, "ExceptionBox",
                    [&](QWidget* Box) {
                        Texts << qobject_cast<QMessageBox*>(Box)->text();
                        Box->close();
                    });
            }
            QTimer::singleShot(0, qApp, [&] { Main->close(); });
        });
        QCOMPARE(Application->Run(), 0);
        QCOMPARE(Clicks, 2);
        const QString Shown = QStringLiteral("Track position out of range");
        QCOMPARE(Texts, QStringList({ Shown, Shown }));
        testing::VerifyNoLeakedWindows();
    }
};

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    TestLastResort Test;
    return QTest::qExec(&Test, Argc, Argv);
}

#include "tst_lastresort.moc"
