// SPDX-License-Identifier: MIT
// The "Light Color Selection" dialog and GetLightColor, driven as a user
// would: clicks and keys inside the modal run. The one dialog lives through
// all tests, as in the program, so each test sets the tracks it starts from.
#include "common/chooser.h"
#include "common/forms.h"
#include "common/input.h"
#include "common/modal.h"
#include "common/tracks.h"
#include "lightcolor/lightcolor.h"
#include "ui/getcolor.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

TGetColorForm* Form()
{
    return GetColorForm;
}

using lightcolor::Positions;
using testing::Click;
using testing::Hex;
using testing::Key;
using testing::SetTracks;
using testing::TracksNow;

TColor Preview()
{
    return Form()->ColorPanel->Color();
}

template <class T> T* Named(const QString& Name)
{
    return testing::Named<T>(Form(), Name);
}

// How WaysOfClosing ends the dialog, on the control it names.
enum class Closing { Click, Space, Enter, KeypadEnter, Esc, CloseBox, Exit, Quit };

// How ChooserEndsWithTracksFromThePreview ends the chooser's first run.
enum class ChooserEnd { Cancel, Esc, Confirm };

// What MouseOnThePanels does on a panel.
enum class Gesture { ReleasedOutside, DoubleClick, Click };

// One use of the dialog: GetLightColor(S, Reset) with the user's actions
// inside its run (the dialog active first).
struct Use {
    bool Returned = false;
    QString S;
};

Use Select(bool Reset, const std::function<void()>& Actions, const QString& S = "caller's text")
{
    Use Result { false, S };
    testing::RunModal(
        [&] { Result.Returned = GetLightColor(Result.S, Reset); }, Form(), [&](QWidget*) { Actions(); });
    return Result;
}

} // namespace

class TestGetColor : public QObject {
    Q_OBJECT

    testing::ProgramForms FForms;

private slots:
    void initTestCase()
    {
        // Every binding of the definition must connect.
        FForms.Create();
    }
    void cleanupTestCase() { FForms.Destroy(); }
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    // The state of a dialog just built, as the start-up builds it.
    void CreatedHiddenWithTracksAtZeroAndWhitePreview()
    {
        const TGetColorForm Fresh;
        QVERIFY(!Fresh.isVisible());
        QCOMPARE(Fresh.windowTitle(), QString("Light Color Selection"));
        const Positions Tracks { Fresh.tRed->Position(), Fresh.tGreen->Position(), Fresh.tBlue->Position() };
        QCOMPARE(Tracks, (Positions { 0, 0, 0 }));
        QCOMPARE(Hex(Fresh.ColorPanel->Color()), Hex(clWhite));
        for (int I = 0; I < TColorDialog::CustomColorCount; ++I)
            QCOMPARE(Fresh.ColorDialog1->CustomColor(I), clWhite);
        QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget()->window() != &Fresh);
    }

    void FirstUseOpensAtItsPlaceWithFocusOnOk()
    {
        QPoint Place;
        QWidget* Focus = nullptr;
        Positions OpenedTracks {};
        TColor OpenedPreview = 0;
        const Use U = Select(false, [&] {
            Place = Form()->pos();
            Focus = QApplication::focusWidget();
            OpenedTracks = TracksNow();
            OpenedPreview = Preview();
            Key(Qt::Key_Return);
        });
        QCOMPARE(Place, QPoint(185, 117));
        QCOMPARE(Focus, Form()->BitBtn2);
        QCOMPARE(OpenedTracks, (Positions { 0, 0, 0 }));
        QCOMPARE(Hex(OpenedPreview), Hex(0x02FFFFFF));
        QVERIFY(U.Returned);
        QCOMPARE(U.S, QString("1.000000 1.000000 1.000000"));
        QVERIFY(!Form()->isVisible());
    }

    void OpensOnTheTracksAndReturnsTheirText_data()
    {
        QTest::addColumn<Positions>("Start");
        QTest::addColumn<bool>("Reset");
        QTest::addColumn<Positions>("Opened");
        QTest::addColumn<uint>("OpenedPreview");
        QTest::addColumn<bool>("Ok");
        QTest::addColumn<QString>("Text");
        QTest::newRow("reset after 5 15 19") << Positions { 5, 15, 19 } << true << Positions { 0, 0, 0 }
                                             << 0x02FFFFFFu << true << "1.000000 1.000000 1.000000";
        QTest::newRow("reset and cancelled")
            << Positions { 5, 15, 19 } << true << Positions { 0, 0, 0 } << 0x02FFFFFFu << false << "";
        QTest::newRow("no reset after 5 15 19") << Positions { 5, 15, 19 } << false << Positions { 5, 15, 19 }
                                                << 0x020C3FBFu << true << "0.750000 0.250000 0.050000";
        QTest::newRow("no reset after 10 0 20 cancelled again")
            << Positions { 10, 0, 20 } << false << Positions { 10, 0, 20 } << 0x0200FF7Fu << false << "";
        QTest::newRow("no reset after 10 0 20 confirmed")
            << Positions { 10, 0, 20 } << false << Positions { 10, 0, 20 } << 0x0200FF7Fu << true
            << "0.500000 1.000000 0.000000";
        QTest::newRow("all at 20") << Positions { 20, 20, 20 } << false << Positions { 20, 20, 20 }
                                   << 0x02000000u << true << "0.000000 0.000000 0.000000";
    }
    void OpensOnTheTracksAndReturnsTheirText()
    {
        QFETCH(Positions, Start);
        QFETCH(bool, Reset);
        QFETCH(Positions, Opened);
        QFETCH(uint, OpenedPreview);
        QFETCH(bool, Ok);
        QFETCH(QString, Text);
        SetTracks(Start);
        Form()->ColorPanel->SetColor(clSilver); // as a swatch may have left it
        Positions OpenedTracks {};
        TColor Opening = 0;
        const Use U = Select(Reset, [&] {
            OpenedTracks = TracksNow();
            Opening = Preview();
            Click(Ok ? Form()->BitBtn2 : Form()->BitBtn1);
        });
        QCOMPARE(OpenedTracks, Opened);
        QCOMPARE(Hex(Opening), Hex(OpenedPreview));
        QCOMPARE(U.Returned, Ok);
        QCOMPARE(U.S, Ok ? Text : QString("caller's text"));
        QCOMPARE(TracksNow(), Opened);
    }

    void SwatchSetsTheTracksAndShowsItsExactColour_data()
    {
        QTest::addColumn<QString>("Swatch");
        QTest::addColumn<uint>("Color");
        QTest::addColumn<Positions>("Tracks");
        QTest::addColumn<QString>("Text");
        QTest::newRow("Panel3 clRed")
            << "Panel3" << 0x0000FFu << Positions { 0, 20, 20 } << "1.000000 0.000000 0.000000";
        QTest::newRow("Panel4 clLime")
            << "Panel4" << 0x00FF00u << Positions { 20, 0, 20 } << "0.000000 1.000000 0.000000";
        QTest::newRow("Panel5 clBlue")
            << "Panel5" << 0xFF0000u << Positions { 20, 20, 0 } << "0.000000 0.000000 1.000000";
        QTest::newRow("Panel6 clWhite")
            << "Panel6" << 0xFFFFFFu << Positions { 0, 0, 0 } << "1.000000 1.000000 1.000000";
        QTest::newRow("Panel7 clSilver")
            << "Panel7" << 0xC0C0C0u << Positions { 5, 5, 5 } << "0.750000 0.750000 0.750000";
        QTest::newRow("Panel8 clGray")
            << "Panel8" << 0x808080u << Positions { 10, 10, 10 } << "0.500000 0.500000 0.500000";
        QTest::newRow("Panel9 clBlack")
            << "Panel9" << 0x000000u << Positions { 20, 20, 20 } << "0.000000 0.000000 0.000000";
        QTest::newRow("Panel10 clRed")
            << "Panel10" << 0x0000FFu << Positions { 0, 20, 20 } << "1.000000 0.000000 0.000000";
        QTest::newRow("Panel11 clLime")
            << "Panel11" << 0x00FF00u << Positions { 20, 0, 20 } << "0.000000 1.000000 0.000000";
        QTest::newRow("Panel12 clBlue")
            << "Panel12" << 0xFF0000u << Positions { 20, 20, 0 } << "0.000000 0.000000 1.000000";
        QTest::newRow("Panel13 clYellow")
            << "Panel13" << 0x00FFFFu << Positions { 0, 0, 20 } << "1.000000 1.000000 0.000000";
        QTest::newRow("Panel14 dark red")
            << "Panel14" << 0x0000C0u << Positions { 5, 20, 20 } << "0.750000 0.000000 0.000000";
        QTest::newRow("Panel15 dark green")
            << "Panel15" << 0x00C000u << Positions { 20, 5, 20 } << "0.000000 0.750000 0.000000";
        QTest::newRow("Panel16 dark blue")
            << "Panel16" << 0xC00000u << Positions { 20, 20, 5 } << "0.000000 0.000000 0.750000";
        QTest::newRow("Panel17 clFuchsia")
            << "Panel17" << 0xFF00FFu << Positions { 0, 20, 0 } << "1.000000 0.000000 1.000000";
        QTest::newRow("Panel18 clMaroon")
            << "Panel18" << 0x000080u << Positions { 10, 20, 20 } << "0.500000 0.000000 0.000000";
        QTest::newRow("Panel19 clGreen")
            << "Panel19" << 0x008000u << Positions { 20, 10, 20 } << "0.000000 0.500000 0.000000";
        QTest::newRow("Panel20 clNavy")
            << "Panel20" << 0x800000u << Positions { 20, 20, 10 } << "0.000000 0.000000 0.500000";
        QTest::newRow("Panel21 clTeal")
            << "Panel21" << 0x808000u << Positions { 20, 10, 10 } << "0.000000 0.500000 0.500000";
    }
    void SwatchSetsTheTracksAndShowsItsExactColour()
    {
        QFETCH(QString, Swatch);
        QFETCH(uint, Color);
        QFETCH(Positions, Tracks);
        QFETCH(QString, Text);
        TPanel* Panel = Named<TPanel>(Swatch);
        QCOMPARE(Hex(Panel->Color()), Hex(Color));
        Positions After {};
        TColor Shown = 0;
        const Use U = Select(true, [&] {
            Click(Panel);
            After = TracksNow();
            Shown = Preview();
            Click(Form()->BitBtn2);
        });
        QCOMPARE(After, Tracks);
        QCOMPARE(Hex(Shown), Hex(Color));
        QVERIFY(U.Returned);
        QCOMPARE(U.S, Text);
    }

    void NextOpeningShowsTheColourOfTheTracksNotTheSwatch()
    {
        const Use First = Select(true, [] {
            Click(Form()->Panel7);
            Click(Form()->BitBtn2);
        });
        QCOMPARE(First.S, QString("0.750000 0.750000 0.750000"));
        TColor Opening = 0;
        Select(false, [&] {
            Opening = Preview();
            Key(Qt::Key_Escape);
        });
        QCOMPARE(Hex(Opening), Hex(0x02BFBFBF));
    }

    void TrackMovedAfterASwatchShowsTheTracksColour()
    {
        Positions AfterSwatch {}, AfterKey {};
        TColor SwatchPreview = 0, KeyPreview = 0;
        Select(true, [&] {
            Click(Form()->Panel14);
            AfterSwatch = TracksNow();
            SwatchPreview = Preview();
            Form()->tGreen->setFocus(Qt::TabFocusReason);
            Key(Qt::Key_Up);
            AfterKey = TracksNow();
            KeyPreview = Preview();
            Key(Qt::Key_Escape);
        });
        QCOMPARE(AfterSwatch, (Positions { 5, 20, 20 }));
        QCOMPARE(Hex(SwatchPreview), Hex(0x0000C0));
        QCOMPARE(AfterKey, (Positions { 5, 19, 20 }));
        QCOMPARE(Hex(KeyPreview), Hex(0x02000CBF));
    }

    void KeysOnAFocusedTrack_data()
    {
        QTest::addColumn<QString>("Track");
        QTest::addColumn<int>("KeyCode");
        QTest::addColumn<int>("Start");
        QTest::addColumn<int>("End");
        QTest::newRow("Up") << "tRed" << int(Qt::Key_Up) << 10 << 9;
        QTest::newRow("Left") << "tGreen" << int(Qt::Key_Left) << 10 << 9;
        QTest::newRow("Down") << "tBlue" << int(Qt::Key_Down) << 10 << 11;
        QTest::newRow("Right") << "tRed" << int(Qt::Key_Right) << 10 << 11;
        QTest::newRow("Page Up") << "tGreen" << int(Qt::Key_PageUp) << 10 << 8;
        QTest::newRow("Page Down") << "tBlue" << int(Qt::Key_PageDown) << 10 << 12;
        QTest::newRow("Home") << "tRed" << int(Qt::Key_Home) << 13 << 0;
        QTest::newRow("End") << "tGreen" << int(Qt::Key_End) << 3 << 20;
        QTest::newRow("Up at the top") << "tBlue" << int(Qt::Key_Up) << 0 << 0;
        QTest::newRow("Down at the bottom") << "tRed" << int(Qt::Key_Down) << 20 << 20;
        QTest::newRow("Page Up near the top") << "tGreen" << int(Qt::Key_PageUp) << 1 << 0;
        QTest::newRow("Page Down near the bottom") << "tBlue" << int(Qt::Key_PageDown) << 19 << 20;
    }
    void KeysOnAFocusedTrack()
    {
        QFETCH(QString, Track);
        QFETCH(int, KeyCode);
        QFETCH(int, Start);
        QFETCH(int, End);
        TTrackBar* Bar = Named<TTrackBar>(Track);
        SetTracks({ 7, 7, 7 });
        Bar->SetPosition(Start);
        int Reached = -1;
        TColor Shown = 0, Expected = 1;
        Select(false, [&] {
            Form()->ColorPanel->SetColor(clSilver); // not the colour of any tracks
            Bar->setFocus(Qt::TabFocusReason);
            Key(KeyCode);
            Reached = Bar->Position();
            Shown = Preview();
            Expected = Form()->GetColorValue();
            Key(Qt::Key_Escape);
        });
        QCOMPARE(Reached, End);
        QCOMPARE(Hex(Shown), Hex(Expected));
    }

    void TabRunsThroughTheButtonsAndTracks_data()
    {
        QTest::addColumn<bool>("Backwards");
        QTest::addColumn<QStringList>("Order");
        QTest::newRow("Tab") << false
                             << QStringList { "BitBtn1", "BitBtn3", "tRed", "tGreen", "tBlue", "BitBtn2",
                                    "BitBtn1" };
        QTest::newRow("Shift+Tab") << true
                                   << QStringList { "tBlue", "tGreen", "tRed", "BitBtn3", "BitBtn1",
                                          "BitBtn2", "tBlue" };
    }
    void TabRunsThroughTheButtonsAndTracks()
    {
        QFETCH(bool, Backwards);
        QFETCH(QStringList, Order);
        QStringList Seen;
        Select(false, [&] {
            Form()->BitBtn2->setFocus(Qt::TabFocusReason);
            for (qsizetype I = 0; I < Order.size(); ++I) {
                Key(Backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    Backwards ? Qt::ShiftModifier : Qt::NoModifier);
                Seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none");
            }
            Key(Qt::Key_Escape);
        });
        QCOMPARE(Seen, Order);
    }

    void WaysOfClosing_data()
    {
        QTest::addColumn<int>("How");
        QTest::addColumn<QString>("On"); // the control focused first, if any
        QTest::addColumn<int>("Result");
        QTest::newRow("click OK") << int(Closing::Click) << "BitBtn2" << mrOk;
        QTest::newRow("Space on OK") << int(Closing::Space) << "BitBtn2" << mrOk;
        QTest::newRow("Enter on OK") << int(Closing::Enter) << "BitBtn2" << mrOk;
        QTest::newRow("Enter on a track") << int(Closing::Enter) << "tRed" << mrOk;
        QTest::newRow("keypad Enter on a track") << int(Closing::KeypadEnter) << "tBlue" << mrOk;
        QTest::newRow("click Cancel") << int(Closing::Click) << "BitBtn1" << mrCancel;
        QTest::newRow("Space on Cancel") << int(Closing::Space) << "BitBtn1" << mrCancel;
        QTest::newRow("Enter on Cancel") << int(Closing::Enter) << "BitBtn1" << mrCancel;
        QTest::newRow("Esc on OK") << int(Closing::Esc) << "BitBtn2" << mrCancel;
        QTest::newRow("Esc on a track") << int(Closing::Esc) << "tGreen" << mrCancel;
        QTest::newRow("Esc on Color Dialog") << int(Closing::Esc) << "BitBtn3" << mrCancel;
        QTest::newRow("close box") << int(Closing::CloseBox) << "" << mrCancel;
        QTest::newRow("application exits") << int(Closing::Exit) << "" << mrCancel;
        QTest::newRow("application quits") << int(Closing::Quit) << "" << mrCancel;
    }
    void WaysOfClosing()
    {
        QFETCH(int, How);
        QFETCH(QString, On);
        QFETCH(int, Result);
        const Closing Way = Closing(How);
        SetTracks({ 3, 3, 3 });
        QString S = "caller's text";
        bool Returned = false;
        const bool Quitting = Way == Closing::Exit || Way == Closing::Quit;
        const auto Run = [&] {
            if (!Quitting) {
                Returned = GetLightColor(S, false);
                return;
            }
            QTimer::singleShot(0, Form(), [&] { Returned = GetLightColor(S, false); });
            QCOMPARE(QCoreApplication::exec(), 0);
        };
        testing::RunModal(Run, Form(), [&](QWidget*) {
            // A move of the user's, which no way of closing undoes.
            Form()->tGreen->setFocus(Qt::TabFocusReason);
            Key(Qt::Key_Down);
            QWidget* Control = On.isEmpty() ? nullptr : Named<QWidget>(On);
            if (Control)
                Control->setFocus(Qt::TabFocusReason);
            switch (Way) {
            case Closing::Click:
                QVERIFY(Control);
                Click(Control);
                break;
            case Closing::Space:
                Key(Qt::Key_Space);
                break;
            case Closing::Enter:
                Key(Qt::Key_Return);
                break;
            case Closing::KeypadEnter:
                Key(Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Closing::Esc:
                Key(Qt::Key_Escape);
                break;
            case Closing::CloseBox:
                Form()->close();
                break;
            case Closing::Exit:
                QCoreApplication::exit(0);
                break;
            case Closing::Quit:
                QCoreApplication::quit();
                break;
            }
        });
        QVERIFY(!Form()->isVisible());
        QCOMPARE(Form()->ModalResult(), Result);
        QCOMPARE(Returned, Result == mrOk);
        QCOMPARE(S, Result == mrOk ? QString("0.850000 0.800000 0.850000") : QString("caller's text"));
        QCOMPARE(TracksNow(), (Positions { 3, 4, 3 }));
    }

    void MouseOnThePanels_data()
    {
        QTest::addColumn<QString>("Panel");
        QTest::addColumn<int>("Does");
        QTest::addColumn<Positions>("Tracks");
        QTest::addColumn<uint>("Shown");
        QTest::newRow("swatch pressed and released outside")
            << "Panel13" << int(Gesture::ReleasedOutside) << Positions { 9, 9, 9 } << 0x028C8C8Cu;
        QTest::newRow("swatch double clicked")
            << "Panel13" << int(Gesture::DoubleClick) << Positions { 0, 0, 20 } << 0x00FFFFu;
        QTest::newRow("preview clicked")
            << "ColorPanel" << int(Gesture::Click) << Positions { 9, 9, 9 } << 0x028C8C8Cu;
    }
    void MouseOnThePanels()
    {
        QFETCH(QString, Panel);
        QFETCH(int, Does);
        QFETCH(Positions, Tracks);
        const Gesture What = Gesture(Does);
        QFETCH(uint, Shown);
        TPanel* Target = Named<TPanel>(Panel);
        SetTracks({ 9, 9, 9 });
        QSignalSpy Clicks(Target, &TPanel::OnClick);
        int Changes = 0;
        auto Count = [&] { ++Changes; };
        for (TTrackBar* Track : { Form()->tRed, Form()->tGreen, Form()->tBlue })
            connect(Track, &QSlider::valueChanged, Form(), Count);
        Positions After {};
        TColor Preview2 = 0;
        Select(false, [&] {
            const QPoint Inside = Target->rect().center();
            if (What == Gesture::ReleasedOutside) {
                QTest::mousePress(Target, Qt::LeftButton, Qt::NoModifier, Inside);
                QTest::mouseRelease(Target, Qt::LeftButton, Qt::NoModifier, Inside + QPoint(0, 40));
            } else if (What == Gesture::DoubleClick) {
                QWindow* Window = Form()->windowHandle();
                QTest::mouseDClick(Window, Qt::LeftButton, Qt::NoModifier, Target->mapTo(Form(), Inside));
            } else {
                Click(Target);
            }
            After = TracksNow();
            Preview2 = Preview();
            Key(Qt::Key_Escape);
        });
        for (TTrackBar* Track : { Form()->tRed, Form()->tGreen, Form()->tBlue })
            disconnect(Track, &QSlider::valueChanged, Form(), nullptr);
        QCOMPARE(After, Tracks);
        QCOMPARE(Hex(Preview2), Hex(Shown));
        if (What == Gesture::DoubleClick) {
            QCOMPARE(Clicks.count(), 1);
            QCOMPARE(Changes, 3); // each track set once
        } else {
            QCOMPARE(Changes, 0);
        }
    }

    // What the chooser leaves when cancelled, or confirmed on its starting
    // colour: the tracks follow the preview, which keeps its colour.
    void ChooserEndsWithTracksFromThePreview_data()
    {
        QTest::addColumn<Positions>("Start");
        QTest::addColumn<int>("End");
        QTest::addColumn<Positions>("After");
        QTest::addColumn<uint>("Shown");
        QTest::addColumn<QString>("Text");
        QTest::newRow("cancelled at 1 4 10")
            << Positions { 1, 4, 10 } << int(ChooserEnd::Cancel) << Positions { 2, 4, 11 } << 0x027FCCF2u
            << "0.900000 0.800000 0.450000";
        QTest::newRow("Esc at 1 4 10")
            << Positions { 1, 4, 10 } << int(ChooserEnd::Esc) << Positions { 2, 4, 11 } << 0x027FCCF2u
            << "0.900000 0.800000 0.450000";
        QTest::newRow("cancelled at 0 8 20")
            << Positions { 0, 8, 20 } << int(ChooserEnd::Cancel) << Positions { 0, 8, 20 } << 0x020099FFu
            << "1.000000 0.600000 0.000000";
        QTest::newRow("confirmed unchanged at 1 4 10")
            << Positions { 1, 4, 10 } << int(ChooserEnd::Confirm) << Positions { 2, 4, 11 } << 0x007FCCF2u
            << "0.900000 0.800000 0.450000";
    }
    void ChooserEndsWithTracksFromThePreview()
    {
        QFETCH(Positions, Start);
        QFETCH(int, End);
        QFETCH(Positions, After);
        QFETCH(uint, Shown);
        QFETCH(QString, Text);
        SetTracks(Start);
        TColor ChooserStart = 0;
        Positions AfterFirst {}, AfterSecond {};
        TColor PreviewFirst = 0, PreviewSecond = 0;
        QWidget* FocusAfter = nullptr;
        QWidget* ActiveAfter = nullptr;
        const Use U = Select(false, [&] {
            testing::RunChooser([] { Click(Form()->BitBtn3); },
                [&](testing::ChooserRun& Chooser) {
                    ChooserStart = Chooser.Current();
                    switch (ChooserEnd(End)) {
                    case ChooserEnd::Cancel:
                        Chooser.Cancel();
                        break;
                    case ChooserEnd::Esc:
                        Chooser.CancelWithEsc();
                        break;
                    case ChooserEnd::Confirm:
                        Chooser.Confirm();
                        break;
                    }
                });
            AfterFirst = TracksNow();
            PreviewFirst = Preview();
            QVERIFY(testing::WaitActive(Form()));
            ActiveAfter = QApplication::activeWindow();
            FocusAfter = QApplication::focusWidget();
            // A second run, cancelled: the preview has not changed, so
            // neither do the tracks.
            testing::RunChooser(
                [] { Click(Form()->BitBtn3); }, [](testing::ChooserRun& Chooser) { Chooser.Cancel(); });
            AfterSecond = TracksNow();
            PreviewSecond = Preview();
            Click(Form()->BitBtn2);
        });
        QCOMPARE(Hex(ChooserStart), Hex(Shown & 0xFFFFFFu));
        QCOMPARE(AfterFirst, After);
        QCOMPARE(Hex(PreviewFirst), Hex(Shown));
        QCOMPARE(ActiveAfter, Form());
        QCOMPARE(FocusAfter, Form()->BitBtn3);
        QCOMPARE(AfterSecond, After);
        QCOMPARE(Hex(PreviewSecond), Hex(Shown));
        QVERIFY(U.Returned);
        QCOMPARE(U.S, Text);
    }

    void ChooserConfirmedSetsTheExactColour()
    {
        SetTracks({ 0, 0, 0 });
        Positions After {};
        TColor Shown = 0;
        const Use U = Select(false, [&] {
            testing::RunChooser([] { Click(Form()->BitBtn3); },
                [](testing::ChooserRun& Chooser) {
                    Chooser.Pick(0xC89664);
                    Chooser.Confirm();
                });
            After = TracksNow();
            Shown = Preview();
            Click(Form()->BitBtn2);
        });
        QCOMPARE(After, (Positions { 13, 9, 5 }));
        QCOMPARE(Hex(Shown), Hex(0xC89664));
        QCOMPARE(U.S, QString("0.350000 0.550000 0.750000"));
    }

    void CustomColourIsOfferedAgainOnlyWhenConfirmed()
    {
        auto UseChooser = [](const testing::ChooserSession& InChooser) {
            Select(false, [&] {
                testing::RunChooser([] { Click(Form()->BitBtn3); }, InChooser);
                QVERIFY(testing::WaitActive(Form()));
                Key(Qt::Key_Escape);
            });
        };
        // Defined and confirmed in one use of the dialog ...
        UseChooser([](testing::ChooserRun& Chooser) {
            Chooser.AddCustomColor(0x1E140A);
            Chooser.Confirm();
        });
        // ... offered in the next; one defined there and cancelled ...
        TColor Offered = 0;
        UseChooser([&](testing::ChooserRun& Chooser) {
            Offered = Chooser.CustomColor(0);
            Chooser.AddCustomColor(0x3C3228);
            Chooser.Cancel();
        });
        QCOMPARE(Hex(Offered), Hex(0x1E140A));
        // ... is not offered after it.
        TColor OfferedLater = 0;
        UseChooser([&](testing::ChooserRun& Chooser) {
            OfferedLater = Chooser.CustomColor(0);
            Chooser.Cancel();
        });
        QCOMPARE(Hex(OfferedLater), Hex(0x1E140A));
    }

    void FocusAndPlaceCarryOverToTheNextUse()
    {
        Select(false, [] {
            Form()->tGreen->setFocus(Qt::TabFocusReason);
            Form()->move(300, 200);
            Key(Qt::Key_Escape);
        });
        QWidget* Focus = nullptr;
        QPoint Place;
        Select(false, [&] {
            Focus = QApplication::focusWidget();
            Place = Form()->pos();
            Key(Qt::Key_Escape);
        });
        QCOMPARE(Focus, Form()->tGreen);
        QCOMPARE(Place, QPoint(300, 200));
    }
};

TINTBOX_TEST_MAIN(TestGetColor)
#include "tst_getcolor.moc"
