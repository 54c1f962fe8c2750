// SPDX-License-Identifier: MIT
// The text query box as the result box uses it: what it shows, how each way
// of closing it reports, and that it leaves nothing behind.

#include "common/input.h"
#include "common/modal.h"
#include "platform/form.h"
#include "platform/querybox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

const QString Caption = QStringLiteral("Quake color string");
const QString Prompt = QStringLiteral("This is the _color string that represents your color");
const QString BoxName = QStringLiteral("InputQueryBox");

QLineEdit* EditOf(QWidget* Box)
{
    return Box->findChild<QLineEdit*>(QStringLiteral("Edit"));
}

// How ReportsOkOnlyForOk ends the box.
enum class Ending { OkButton, Enter, CancelButton, Esc, CloseBox };

} // namespace

class TestQueryBox : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void OpensWithWholeTextSelectedAndFocused_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Shown");
        const QString Colour = QStringLiteral("1.000000 0.500000 0.000000");
        QTest::newRow("colour string") << Colour << Colour;
        QTest::newRow("empty") << QString() << QString();
        const QString Long(300, QLatin1Char('x'));
        QTest::newRow("longer than 255 is cut") << Long << Long.left(255);
    }
    void OpensWithWholeTextSelectedAndFocused()
    {
        QFETCH(QString, Text);
        QFETCH(QString, Shown);
        QString Seen, Selected, Title, PromptSeen;
        bool Focused = false;
        int MaxLength = 0;
        QString Value = Text;
        bool Confirmed = true;
        QVERIFY(testing::RunModal([&] { Confirmed = InputQuery(Caption, Prompt, Value); }, BoxName,
            [&](QWidget* Box) {
                QLineEdit* Edit = EditOf(Box);
                QVERIFY(Edit != nullptr);
                QTRY_COMPARE(QApplication::focusWidget(), Edit);
                Focused = Edit->hasFocus();
                Seen = Edit->text();
                Selected = Edit->selectedText();
                MaxLength = Edit->maxLength();
                Title = Box->windowTitle();
                PromptSeen = Box->findChild<QLabel*>(QStringLiteral("Prompt"))->text();
                QTest::keyClick(Box, Qt::Key_Escape);
            }));
        QVERIFY(!Confirmed);
        QCOMPARE(Title, Caption);
        QCOMPARE(PromptSeen, Prompt);
        QCOMPARE(Seen, Shown);
        QCOMPARE(Selected, Shown);
        QVERIFY(Focused);
        QCOMPARE(MaxLength, 255);
        QCOMPARE(Value, Text);
    }

    void CopyTakesTheWholeText()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        const QString Colour = QStringLiteral("0.750000 0.250000 0.050000");
        QString Value = Colour;
        testing::RunModal([&] { InputQuery(Caption, Prompt, Value); }, BoxName,
            [&](QWidget* Box) {
                QTRY_COMPARE(QApplication::focusWidget(), EditOf(Box));
                testing::Key(Qt::Key_C, Qt::ControlModifier);
                QTest::keyClick(Box, Qt::Key_Return);
            });
        QCOMPARE(QGuiApplication::clipboard()->text(), Colour);
    }

    void ReportsOkOnlyForOk_data()
    {
        QTest::addColumn<int>("How");
        QTest::addColumn<bool>("Result");
        QTest::newRow("OK button") << int(Ending::OkButton) << true;
        QTest::newRow("Enter in the edit field") << int(Ending::Enter) << true;
        QTest::newRow("Cancel button") << int(Ending::CancelButton) << false;
        QTest::newRow("Esc") << int(Ending::Esc) << false;
        QTest::newRow("close box") << int(Ending::CloseBox) << false;
    }
    void ReportsOkOnlyForOk()
    {
        QFETCH(int, How);
        QFETCH(bool, Result);
        const QString Before = QStringLiteral("0.000000 0.000000 0.000000");
        QString Value = Before;
        bool Confirmed = !Result;
        testing::RunModal([&] { Confirmed = InputQuery(Caption, Prompt, Value); }, BoxName,
            [&](QWidget* Box) {
                QLineEdit* Edit = EditOf(Box);
                QTRY_COMPARE(QApplication::focusWidget(), Edit);
                QTest::keyClicks(Edit, QStringLiteral("edited"));
                switch (Ending(How)) {
                case Ending::OkButton:
                    QTest::mouseClick(
                        Box->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
                    break;
                case Ending::Enter:
                    QTest::keyClick(Edit, Qt::Key_Return);
                    break;
                case Ending::CancelButton:
                    QTest::mouseClick(
                        Box->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
                    break;
                case Ending::Esc:
                    QTest::keyClick(Edit, Qt::Key_Escape);
                    break;
                case Ending::CloseBox:
                    Box->close();
                    break;
                }
            });
        QCOMPARE(Confirmed, Result);
        // The typed text replaced the selection.
        QCOMPARE(Value, Result ? QStringLiteral("edited") : Before);
    }

    // The design's default font, as the forms have it, at the screen's
    // density (96 here: 13 pixels at 120 become 10), not the application's.
    void IsInTheDesignFont()
    {
        QFont Font, LabelFont, ButtonFont;
        QString Value = QStringLiteral("1.000000 1.000000 1.000000");
        testing::RunModal([&] { InputQuery(Caption, Prompt, Value); }, BoxName,
            [&](QWidget* Box) {
                Font = EditOf(Box)->font();
                LabelFont = Box->findChild<QLabel*>(QStringLiteral("Prompt"))->font();
                ButtonFont = Box->findChild<QPushButton*>(QStringLiteral("OkButton"))->font();
                Box->close();
            });
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), 96);
        QCOMPARE(Font, DesignFont(96));
        QCOMPARE(Font.pixelSize(), 10);
        QCOMPARE(LabelFont, Font);
        QCOMPARE(ButtonFont, Font);
    }

    void IsAFixedDialogCentredOnTheScreen()
    {
        QRect Frame, Client;
        QSize Min, Max;
        Qt::WindowFlags Flags;
        bool HasParent = true;
        QString Value = QStringLiteral("1.000000 1.000000 1.000000");
        testing::RunModal([&] { InputQuery(Caption, Prompt, Value); }, BoxName,
            [&](QWidget* Box) {
                Frame = Box->frameGeometry();
                Client = Box->geometry();
                Min = Box->minimumSize();
                Max = Box->maximumSize();
                Flags = Box->windowFlags();
                HasParent = Box->parentWidget() != nullptr;
                Box->close();
            });
        QVERIFY(!HasParent);
        QCOMPARE(Min, Max);
        QVERIFY(Flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!Flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!Flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!Flags.testFlag(Qt::WindowContextHelpButtonHint));
        const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
        // Centred up to the window frame, which is unknown before showing.
        const QPoint Off = Frame.center() - Area.center();
        const int FrameWidth = Frame.width() - Client.width();
        const int FrameHeight = Frame.height() - Client.height();
        const QString Places = QStringLiteral("box centre %1,%2, screen centre %3,%4")
                                   .arg(Frame.center().x())
                                   .arg(Frame.center().y())
                                   .arg(Area.center().x())
                                   .arg(Area.center().y());
        QVERIFY2(qAbs(Off.x()) <= FrameWidth && qAbs(Off.y()) <= FrameHeight, qPrintable(Places));
    }

    void IsBuiltForEachShowingAndDestroyedAfter()
    {
        QList<QPointer<QWidget>> Boxes;
        for (int Showing = 0; Showing < 3; ++Showing) {
            QString Value = QString::number(Showing);
            QVERIFY(testing::RunModal([&] { InputQuery(Caption, Prompt, Value); }, BoxName,
                [&](QWidget* Box) {
                    Boxes << QPointer<QWidget>(Box);
                    QTest::keyClick(Box, Qt::Key_Return);
                }));
        }
        QCOMPARE(Boxes.size(), 3);
        for (const QPointer<QWidget>& Box : Boxes)
            QVERIFY(Box.isNull());
    }
};

QTEST_MAIN(TestQueryBox)
#include "tst_querybox.moc"
