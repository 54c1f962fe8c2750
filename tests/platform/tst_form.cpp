// SPDX-License-Identifier: MIT
// TForm: the modal run and its result, the dialog keys, focus and place
// across showings, and the design applied to it.
#include "common/input.h"
#include "common/modal.h"
#include "platform/bitbtn.h"
#include "platform/form.h"
#include "platform/panel.h"
#include "platform/trackbar.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QSysInfo>
#include <QtTest>

namespace {

// A small form as a definition would build it: a button bar (OK, Cancel and
// a button with result 0), a track and a swatch. Designed at 120 ppi for a
// 200 x 140 client area at screen place (50, 60).
class SampleForm : public TForm {
public:
    SampleForm()
    {
        auto* Client = new QWidget(this);
        Client->setObjectName("centralwidget");
        Bar = new TPanel(Client);
        Bar->setGeometry(0, 100, 200, 40);
        Ok = new TBitBtn(Bar);
        Ok->SetKind(TBitBtn::bkOK);
        Ok->setGeometry(10, 5, 60, 30);
        Cancel = new TBitBtn(Bar);
        Cancel->SetKind(TBitBtn::bkCancel);
        Cancel->setGeometry(80, 5, 60, 30);
        Other = new TBitBtn(Bar);
        Other->SetCaption("Other");
        Other->setGeometry(145, 5, 50, 30);
        Track = new TTrackBar(Client);
        Track->SetOrientation(TTrackBar::trVertical);
        Track->SetMax(20);
        Track->setGeometry(10, 10, 45, 80);
        Swatch = new TPanel(Client);
        Swatch->setGeometry(100, 10, 30, 30);
        setCentralWidget(Client);
        SetBorderStyle(bsDialog);
        ApplyDesign(QSize(200, 140), QPoint(50, 60));
    }

    TPanel* Bar;
    TBitBtn* Ok;
    TBitBtn* Cancel;
    TBitBtn* Other;
    TTrackBar* Track;
    TPanel* Swatch;
};

using testing::Key;

// How OtherEndingsOfTheRun ends a run.
enum class Ending { Close, Hide, Result5, Exit, Quit };

} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void ResultIsZeroDuringTheRunAndReadableAfter()
    {
        SampleForm Form;
        Form.SetModalResult(7);
        int ResultInside = -1;
        TModalResult Got = mrNone;
        testing::RunModal([&] { Got = Form.ShowModal(); }, &Form,
            [&](QWidget*) {
                ResultInside = Form.ModalResult();
                QTest::mouseClick(Form.Ok, Qt::LeftButton);
            });
        QCOMPARE(Got, mrOk);
        QCOMPARE(ResultInside, mrNone);
        QCOMPARE(Form.ModalResult(), mrOk);
        QVERIFY(!Form.isVisible());
        QVERIFY(!Form.InModalRun());
        QCOMPARE(Form.windowModality(), Qt::NonModal);
    }

    void ButtonSetsItsResultBeforeOnClick()
    {
        SampleForm Form;
        int ResultInHandler = -1;
        connect(Form.Cancel, &TBitBtn::OnClick, &Form, [&] { ResultInHandler = Form.ModalResult(); });
        TModalResult Got = mrNone;
        testing::RunModal([&] { Got = Form.ShowModal(); }, &Form,
            [&](QWidget*) { QTest::mouseClick(Form.Cancel, Qt::LeftButton); });
        QCOMPARE(Got, mrCancel);
        QCOMPARE(ResultInHandler, mrCancel);
    }

    void RunGoesOnWhileTheResultIsZero_data()
    {
        QTest::addColumn<bool>("HandlerResets");
        QTest::newRow("button with result 0") << false;
        QTest::newRow("OnClick sets the result back to 0") << true;
    }
    void RunGoesOnWhileTheResultIsZero()
    {
        QFETCH(bool, HandlerResets);
        SampleForm Form;
        TBitBtn* Pressed = HandlerResets ? Form.Ok : Form.Other;
        if (HandlerResets)
            connect(Form.Ok, &TBitBtn::OnClick, &Form, [&] { Form.SetModalResult(mrNone); });
        bool OpenAfterPress = false;
        TModalResult Got = mrNone;
        testing::RunModal([&] { Got = Form.ShowModal(); }, &Form,
            [&](QWidget*) {
                QTest::mouseClick(Pressed, Qt::LeftButton);
                QTest::qWait(0);
                OpenAfterPress = Form.isVisible() && Form.InModalRun();
                QTest::mouseClick(Form.Cancel, Qt::LeftButton);
            });
        QCOMPARE(Got, mrCancel);
        QVERIFY(OpenAfterPress);
    }

    // Every way a run can end besides a button, and the result it gives.
    void OtherEndingsOfTheRun_data()
    {
        QTest::addColumn<int>("How");
        QTest::addColumn<int>("Result");
        QTest::newRow("close box by close") << int(Ending::Close) << mrCancel;
        QTest::newRow("hidden from code") << int(Ending::Hide) << mrCancel;
        QTest::newRow("any non-zero result") << int(Ending::Result5) << 5;
        QTest::newRow("QCoreApplication::exit") << int(Ending::Exit) << mrCancel;
        QTest::newRow("QCoreApplication::quit") << int(Ending::Quit) << mrCancel;
    }
    void OtherEndingsOfTheRun()
    {
        QFETCH(int, How);
        QFETCH(int, Result);
        const Ending End = Ending(How);
        SampleForm Form;
        int Got = -1;
        const bool Quitting = End == Ending::Exit || End == Ending::Quit;
        // The application is told to quit while the form runs: inside the
        // application's own event loop, as in the program.
        const auto Run = [&] {
            if (!Quitting) {
                Got = Form.ShowModal();
                return;
            }
            QTimer::singleShot(0, &Form, [&] { Got = Form.ShowModal(); });
            QCOMPARE(QCoreApplication::exec(), 0);
        };
        testing::RunModal(Run, &Form, [&](QWidget*) {
            switch (End) {
            case Ending::Close:
                Form.close();
                break;
            case Ending::Hide:
                Form.hide();
                break;
            case Ending::Result5:
                Form.SetModalResult(5);
                break;
            case Ending::Exit:
                QCoreApplication::exit(0);
                break;
            case Ending::Quit:
                QCoreApplication::quit();
                break;
            }
        });
        QCOMPARE(Got, Result);
        QVERIFY(!Form.isVisible());
    }

    // The main window's case: one button, neither default nor cancel.
    void LoneButtonTakesEnterAndSpaceAndIgnoresEsc()
    {
        TForm Form;
        auto* Client = new QWidget(&Form);
        auto* Button = new TBitBtn(Client);
        Button->setGeometry(4, 4, 101, 29);
        Form.setCentralWidget(Client);
        Form.ApplyDesign(QSize(112, 35), QPoint(346, 128));
        QSignalSpy Clicks(Button, &TBitBtn::OnClick);
        Form.show();
        QVERIFY(testing::WaitActive(&Form));
        QCOMPARE(QApplication::focusWidget(), Button);
        Key(Qt::Key_Return);
        Key(Qt::Key_Enter, Qt::KeypadModifier);
        Key(Qt::Key_Space);
        QCOMPARE(Clicks.count(), 3);
        Key(Qt::Key_Escape);
        QCOMPARE(Clicks.count(), 3);
        QVERIFY(Form.isVisible());
        Form.close();
    }

    void FocusGoesFirstToTheFirstTabStopThenWhereItWas()
    {
        SampleForm Form;
        QWidget* FocusAtFirst = nullptr;
        TModalResult Got = mrNone;
        testing::RunModal([&] { Got = Form.ShowModal(); }, &Form,
            [&](QWidget*) {
                FocusAtFirst = QApplication::focusWidget();
                Form.Track->setFocus(Qt::TabFocusReason);
                Key(Qt::Key_Escape);
            });
        QCOMPARE(Got, mrCancel);
        QCOMPARE(FocusAtFirst, Form.Ok);

        QWidget* FocusLater = nullptr;
        testing::RunModal([&] { Form.ShowModal(); }, &Form,
            [&](QWidget*) {
                FocusLater = QApplication::focusWidget();
                Key(Qt::Key_Escape);
            });
        QCOMPARE(FocusLater, Form.Track);
    }

    void OpensAtItsDesignedPlaceThenWhereItWasLeft()
    {
        SampleForm Form;
        QPoint PlaceAtFirst;
        testing::RunModal([&] { Form.ShowModal(); }, &Form,
            [&](QWidget*) {
                PlaceAtFirst = Form.pos();
                Form.move(300, 220);
                Form.close();
            });
        QCOMPARE(PlaceAtFirst, QPoint(50, 60));

        QPoint PlaceLater;
        testing::RunModal([&] { Form.ShowModal(); }, &Form,
            [&](QWidget*) {
                PlaceLater = Form.pos();
                Form.close();
            });
        QCOMPARE(PlaceLater, QPoint(300, 220));
    }

    void RunBlocksOtherWindowsAndReactivatesThePreviousOne()
    {
        QWidget Main;
        Main.resize(100, 50);
        Main.show();
        QVERIFY(testing::WaitActive(&Main));
        SampleForm Form;
        bool Modal = false;
        testing::RunModal([&] { Form.ShowModal(); }, &Form,
            [&](QWidget*) {
                Modal = Form.windowModality() == Qt::ApplicationModal;
                Form.close();
            });
        QVERIFY(Modal);
        QVERIFY(testing::WaitActive(&Main));
        Main.close();
    }

    // At the offscreen platform's 96 dpi every design value is scaled by
    // 96 / 120 = 0.8; the main window's case: a menu bar above a 112 x 35
    // client area with one button, at screen place (346, 128).
    // On Windows the forms are drawn in Windows' own style (windowsvista:
    // themed buttons, the tracks' ticks on both sides), linked into the
    // static programs. In use on Qt's windows platform, where the end-to-end
    // test under Wine runs this.
    void DrawsInWindowsOwnStyle()
    {
        if (QSysInfo::productType() != u"windows")
            QSKIP("Windows' own style is Windows' only");
        QVERIFY(QStyleFactory::keys().contains(QStringLiteral("windowsvista"), Qt::CaseInsensitive));
        if (QGuiApplication::platformName() == u"windows")
            QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
    }

    // On the platform the test runs on: the forms' face is the chosen one,
    // on Windows it is drawn as such (the font database has it; a face it
    // lacks would be drawn in its first family), and so is the menu bar's;
    // and the thin strokes are drawn. Run on Qt's windows platform by the
    // end-to-end test under Wine.
    void DrawsTheChosenFace()
    {
        TForm Form;
        Form.setCentralWidget(new QWidget(&Form));
        const QMenu* Edit = Form.menuBar()->addMenu(QStringLiteral("&Edit"));
        Form.ApplyDesign(QSize(112, 35), QPoint(346, 128));
        const QString Chosen = DesignFontFamily();
        QCOMPARE(Form.font().family(), Chosen);
        const QList<const QWidget*> Menus { Form.menuBar(), Edit };
        for (const QWidget* Menu : Menus) {
            QCOMPARE(Menu->font().family(), MenuFont(Menu).family());
            if (QGuiApplication::platformName() == u"windows")
                QCOMPARE(QFontInfo(Menu->font()).family(), MenuFont(Menu).family());
        }
        if (QGuiApplication::platformName() == u"windows")
            QCOMPARE(QFontInfo(Form.font()).family(), Chosen);

        // The thin strokes are drawn: every letter in the form's font, at
        // the screen's device-pixel ratio, leaves ink ("i" and "l" are one
        // pixel wide at 10 pixels). Each is drawn in a cell of its own.
        const QString Letters = QStringLiteral("EditColorDialogCancel");
        const qreal Ratio = Form.screen()->devicePixelRatio();
        const qreal Cell = 2 * QFontMetricsF(Form.font()).height();
        const int Count = int(Letters.size());
        QImage Line(QSizeF(Cell * Count * Ratio, Cell * Ratio).toSize(), QImage::Format_RGB32);
        Line.setDevicePixelRatio(Ratio);
        Line.fill(Qt::white);
        QPainter Painter(&Line);
        Painter.setFont(Form.font());
        Painter.setPen(Qt::black);
        for (int I = 0; I < Count; ++I)
            Painter.drawText(QPointF((I + 0.25) * Cell, 0.75 * Cell), QString(Letters[I]));
        Painter.end();
        for (int I = 0; I < Count; ++I) {
            int Darkest = 255;
            for (int X = qFloor(I * Cell * Ratio); X < qFloor((I + 1) * Cell * Ratio); ++X)
                for (int Y = 0; Y < Line.height(); ++Y)
                    Darkest = qMin(Darkest, qGray(Line.pixel(X, Y)));
            QVERIFY2(
                Darkest < 128, qPrintable(QStringLiteral("no ink for %1 in %2").arg(Letters[I]).arg(Chosen)));
        }
    }

    void ScalesPlacesSizesAndFontButNotTheScreenPlace()
    {
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), 96);
        TForm Form;
        auto* Client = new QWidget(&Form);
        auto* Button = new TBitBtn(Client);
        Button->setGeometry(4, 4, 101, 29);
        auto* Panel = new TPanel(Client);
        Panel->setGeometry(10, 20, 50, 15);
        auto* Inner = new TPanel(Panel);
        Inner->setGeometry(5, 5, 26, 9);
        Form.setCentralWidget(Client);
        Form.menuBar()->addMenu("&Edit");
        Form.ApplyDesign(QSize(112, 35), QPoint(346, 128));
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));

        QCOMPARE(Form.PixelsPerInch(), 96);
        QCOMPARE(Form.font().pixelSize(), 10);
        QCOMPARE(Client->size(), QSize(90, 28));
        QCOMPARE(Button->geometry(), QRect(3, 3, 81, 23));
        QCOMPARE(Panel->geometry(), QRect(8, 16, 40, 12));
        QCOMPARE(Inner->geometry(), QRect(4, 4, 21, 7));
        QCOMPARE(Form.pos(), QPoint(346, 128));
        QCOMPARE(Client->geometry().top(), Form.menuBar()->geometry().bottom() + 1);
        QCOMPARE(Form.minimumSize(), Form.maximumSize());
        // The menu bar keeps the system's menu font.
        QCOMPARE(
            QFontInfo(Form.menuBar()->font()).family(), QFontInfo(QApplication::font("QMenuBar")).family());
        QCOMPARE(QFontInfo(Form.menuBar()->font()).pixelSize(),
            QFontInfo(QApplication::font("QMenuBar")).pixelSize());
        QCOMPARE(Form.font(), DesignFont(96));
        Form.close();
    }

    void AlignedPanelsShareTheClientArea()
    {
        TForm Form;
        auto* Client = new QWidget(&Form);
        auto* Bottom = new TPanel(Client);
        Bottom->SetAlign(TPanel::alBottom);
        Bottom->setGeometry(0, 0, 10, 45);
        auto* Left = new TPanel(Client);
        Left->SetAlign(TPanel::alLeft);
        Left->setGeometry(0, 0, 150, 10);
        auto* Rest = new TPanel(Client);
        Rest->SetAlign(TPanel::alClient);
        auto* Top = new TPanel(Client);
        Top->SetAlign(TPanel::alTop);
        Top->setGeometry(0, 0, 10, 20);
        Form.setCentralWidget(Client);
        Form.ApplyDesign(QSize(450, 380), QPoint(0, 0));
        // 96 dpi: client 360 x 304; top 16 high, bottom 36, left 120 wide.
        QCOMPARE(Top->geometry(), QRect(0, 0, 360, 16));
        QCOMPARE(Bottom->geometry(), QRect(0, 268, 360, 36));
        QCOMPARE(Left->geometry(), QRect(0, 16, 120, 252));
        QCOMPARE(Rest->geometry(), QRect(120, 16, 240, 252));
    }

    // The fixed-size borders: the close box only, and on Windows the thin
    // fixed frame of a dialog; a tool window is the system's own there.
    void FixedBordersHaveTheCloseBoxOnly_data()
    {
        QTest::addColumn<int>("Style");
        QTest::addColumn<int>("Type");
        QTest::newRow("bsDialog") << int(TForm::bsDialog) << int(Qt::Dialog);
#ifdef Q_OS_WIN
        QTest::newRow("bsToolWindow") << int(TForm::bsToolWindow) << int(Qt::Tool);
#else
        QTest::newRow("bsToolWindow") << int(TForm::bsToolWindow) << int(Qt::Window);
#endif
    }
    void FixedBordersHaveTheCloseBoxOnly()
    {
        QFETCH(int, Style);
        QFETCH(int, Type);
        SampleForm Form;
        Form.SetBorderStyle(TForm::TFormBorderStyle(Style));
        const Qt::WindowFlags Flags = Form.windowFlags();
        QCOMPARE(int(Flags & Qt::WindowType_Mask), Type);
        QVERIFY(Flags & Qt::WindowCloseButtonHint);
        QVERIFY(Flags & Qt::MSWindowsFixedSizeDialogHint);
        QVERIFY(!(Flags
            & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                | Qt::WindowContextHelpButtonHint)));
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
