// SPDX-License-Identifier: MIT
// Random use of the whole tool: thousands of seeded random user actions on
// the main window, the "Light Color Selection" dialog, the colour chooser and
// the result box, as a user gives them (keys to the focused control, clicks,
// drags, menu commands), with what must always hold checked after every one.
//
// This file is the walk: the dice, what a user does next and how often, and
// the session in each window. What the user must see is kept and checked by
// model.h, how an action reaches the windows is drivers.h, and the steps
// taken are kept for the report by steplog.h.
//
// TINTBOX_SEED=<n> repeats a run, TINTBOX_STEPS=<n> sets its length,
// TINTBOX_PRINT_STEPS=1 prints the steps of a run that passed too. On a
// failure, and on a crash or an assertion, the steps that led there are
// printed; the same seed with TINTBOX_STEPS set to the failing step number
// replays exactly that road.
#include "common/chooser.h"
#include "common/forms.h"
#include "common/input.h"
#include "common/modal.h"
#include "common/tracks.h"
#include "platform/bitbtn.h"
#include "platform/panel.h"
#include "platform/trackbar.h"
#include "robustness/drivers.h"
#include "robustness/model.h"
#include "robustness/steplog.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QLineEdit>
#include <QWindow>
#include <QtTest>

#include <array>
#include <cstdio>
#include <functional>
#include <random>

namespace {

using namespace randomuse;
using testing::Hex;

// Red in the low byte, as a TColor has it.
TColor Rgb(int Red, int Green, int Blue)
{
    return static_cast<TColor>(Red) | static_cast<TColor>(Green) << 8 | static_cast<TColor>(Blue) << 16;
}

QColor AsQColor(TColor Color)
{
    return QColor(int(Color & 0xFF), int(Color >> 8 & 0xFF), int(Color >> 16 & 0xFF));
}

// How often a user does a thing in the chooser: in Qt's, and in the Windows
// colour dialog, which the test stands in for (common/chooser.h) and which
// has no window of Qt's: what a user does in Qt's window weighs nothing
// there.
constexpr int ChooserWeight(int InQts, int InWindows)
{
    return testing::QtChooser ? InQts : InWindows;
}

QString KeyName(int Key, Qt::KeyboardModifiers Modifiers)
{
    return QKeySequence(QKeyCombination(Modifiers, Qt::Key(Key))).toString();
}

const std::array<Press, 14> Keys { {
    { Qt::Key_Up, Qt::NoModifier },
    { Qt::Key_Down, Qt::NoModifier },
    { Qt::Key_Left, Qt::NoModifier },
    { Qt::Key_Right, Qt::NoModifier },
    { Qt::Key_PageUp, Qt::NoModifier },
    { Qt::Key_PageDown, Qt::NoModifier },
    { Qt::Key_Home, Qt::NoModifier },
    { Qt::Key_End, Qt::NoModifier },
    { Qt::Key_Tab, Qt::NoModifier },
    { Qt::Key_Tab, Qt::ShiftModifier },
    { Qt::Key_Return, Qt::NoModifier },
    { Qt::Key_Enter, Qt::KeypadModifier },
    { Qt::Key_Escape, Qt::NoModifier },
    { Qt::Key_Space, Qt::NoModifier },
} };

// The result box, made for each showing.
const testing::ModalWindow ResultBox { QStringLiteral("InputQueryBox") };

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private:
    // How a use of the dialog ended, for what follows it.
    enum class DialogEnd { Ok, Cancel };

    std::mt19937_64 FRandom;
    qulonglong FSeed = 0;
    int FLimit = 3000;
    Model FModel;
    testing::ProgramForms FForms;
    std::optional<DialogEnd> FDialogEnd;
    QString FExpectedText; // the text a result box must show
    int FResultBoxes = 0;

    // --- dice ---------------------------------------------------------------

    int Below(int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(FRandom); }
    int Between(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }
    bool Chance(int Percent) { return Below(100) < Percent; }
    // A row of Table, each picked in proportion to its Weight: a row added
    // or reweighted changes no other row's share.
    template <class Row, std::size_t N> const Row& Pick(const std::array<Row, N>& Table)
    {
        int Total = 0;
        for (const Row& R : Table)
            Total += R.Weight;
        int Roll = Below(Total);
        for (const Row& R : Table) {
            if (Roll < R.Weight)
                return R;
            Roll -= R.Weight;
        }
        return Table.back();
    }

    // What a user does next, with how often. (Members, not static tables:
    // they name functions declared further down.)
    struct MainAction {
        int Weight;
        void (TestRandomUse::*Run)();
    };
    struct DialogAction {
        int Weight;
        bool (*Run)(TestRandomUse& Test); // true when it ended the dialog
    };
    struct ChooserAction {
        int Weight;
        void (TestRandomUse::*Run)(testing::ChooserRun& Chooser, TColor& Current);
    };
    struct ChooserEnding {
        int Weight;
        const char* Name;
        bool Confirms;
        void (*Run)(testing::ChooserRun& Chooser);
    };
    const std::array<MainAction, 6> MainActions { {
        { 30, &TestRandomUse::GetColor },
        { 8, &TestRandomUse::ToggleRetain },
        { 8, &TestRandomUse::ToggleOnTop },
        { 10, &TestRandomUse::MainKey },
        { 3, &TestRandomUse::MenuLeftByEsc },
        { 3, &TestRandomUse::MenuLeftByClickBeside },
    } };
    // Actions that never end the dialog are wrapped to say so.
    template <void (TestRandomUse::*Action)()> static bool Stays(TestRandomUse& Test)
    {
        (Test.*Action)();
        return false;
    }
    const std::array<DialogAction, 12> DialogActions { {
        { 40, [](TestRandomUse& T) { return T.DialogKey(); } },
        { 14, &Stays<&TestRandomUse::ClickSwatch> },
        { 10, &Stays<&TestRandomUse::ClickChannel> },
        { 8, &Stays<&TestRandomUse::DragThumb> },
        { 1, &Stays<&TestRandomUse::HoldInChannel> },
        { 3, &Stays<&TestRandomUse::SwatchPressReleasedOutside> },
        { 4, &Stays<&TestRandomUse::ClickColorDialog> },
        { 3, [](TestRandomUse& T) { return T.ClickOk(); } },
        { 2, [](TestRandomUse& T) { return T.ClickCancel(); } },
        { 2, [](TestRandomUse& T) { return T.CloseBoxOfDialog(); } },
        { 2, &Stays<&TestRandomUse::ClickPreview> },
        { 2, &Stays<&TestRandomUse::BlockedClickOnMain> },
    } };
    const std::array<ChooserAction, 5> ChooserActions { {
        { ChooserWeight(5, 0), &TestRandomUse::TypeIntoHtmlField },
        { ChooserWeight(3, 0), &TestRandomUse::TypeIntoChannelField },
        { ChooserWeight(0, 8), &TestRandomUse::PickInChooser },
        { 2, &TestRandomUse::AddToCustomColours },
        { ChooserWeight(1, 0), &TestRandomUse::BlockedClickOnSwatch },
    } };
    const ChooserEnding ChooserCancel { ChooserWeight(2, 5), "Cancel", false, &CancelChooser };
    const std::array<ChooserEnding, 5> ChooserEndings { {
        { ChooserWeight(4, 6), "OK", true, &ConfirmChooser },
        { ChooserWeight(2, 0), "Enter in the HTML field", true, &EnterInHtmlField },
        ChooserCancel,
        { ChooserWeight(2, 0), "Esc", false, &EscInChooser },
        { ChooserWeight(1, 0), "close box", false, &CloseBoxOfChooser },
    } };

    // --- the log ------------------------------------------------------------

    bool BudgetLeft() const { return StepLog::Count() < FLimit; }
    static void Log(const QString& Where, const QString& What) { StepLog::Add(Where, What); }
    static void Note(const QString& What) { StepLog::Note(What); }
    static bool Failed() { return QTest::currentTestFailed(); }

    // The main window active, as the user's click into it makes it.
    static void EnsureMainActive()
    {
        if (ActivateMain())
            Note(QStringLiteral("(after a click into the main window)"));
    }

    // --- the main window ------------------------------------------------------

    void MainStep()
    {
        (this->*Pick(MainActions).Run)();
        if (Failed())
            return;
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        CheckIdle(FModel);
    }

    // The first Esc closes the menu and leaves the menu bar in keyboard
    // mode, the second leaves that.
    void MenuLeftByEsc()
    {
        Log(QStringLiteral("main"), QStringLiteral("opens the menu and leaves it with Esc, Esc"));
        EnsureMainActive();
        if (!Failed())
            MenuKeys({ { Qt::Key_Escape, Qt::NoModifier } });
        if (!Failed())
            KeyToFocus({ Qt::Key_Escape, Qt::NoModifier });
    }

    void MenuLeftByClickBeside()
    {
        Log(QStringLiteral("main"), QStringLiteral("opens the menu by mouse and clicks beside it"));
        OpenMenuByMouse();
        if (!Failed())
            ClickOpenMenu(
                QPoint(Form1->File1->width() + Between(5, 50), Form1->File1->height() + Between(5, 50)));
    }

    void MainKey()
    {
        const Press P = Keys[std::size_t(Below(int(Keys.size())))];
        if (IsEnter(P) || P.Key == Qt::Key_Space) {
            GetColorBy(QStringLiteral("%1 on the button").arg(KeyName(P.Key, P.Modifiers)), [this, P] {
                EnsureMainActive();
                if (!Failed())
                    KeyToFocus(P);
            });
            return;
        }
        Log(QStringLiteral("main"), QStringLiteral("key %1 (does nothing)").arg(KeyName(P.Key, P.Modifiers)));
        EnsureMainActive();
        if (!Failed())
            KeyToFocus(P);
    }

    // The menu opened by Alt+E; then the item's keys.
    static void MenuKeysOnMain(std::initializer_list<Press> Then)
    {
        EnsureMainActive();
        if (!Failed())
            MenuKeys(Then);
    }

    void ToggleRetain()
    {
        const int How = Below(3);
        Log(QStringLiteral("main"),
            QStringLiteral("Retain color setting by %1")
                .arg(How == 0      ? "the item"
                        : How == 1 ? "Alt+E, Down, Enter"
                                   : "mouse"));
        if (How == 0)
            Form1->Retaincolorsetting1->trigger();
        else if (How == 1)
            MenuKeysOnMain({ { Qt::Key_Down, Qt::NoModifier }, { Qt::Key_Return, Qt::NoModifier } });
        else
            ClickMenuItem(Form1->Retaincolorsetting1);
        FModel.Retain = !FModel.Retain;
    }

    void ToggleOnTop()
    {
        const int How = Below(3);
        Log(QStringLiteral("main"),
            QStringLiteral("Always on top by %1")
                .arg(How == 0      ? "the item"
                        : How == 1 ? "Alt+E, A"
                                   : "mouse"));
        if (How == 0)
            Form1->Stayontop1->trigger();
        else if (How == 1)
            MenuKeysOnMain({ { Qt::Key_A, Qt::NoModifier } });
        else
            ClickMenuItem(Form1->Stayontop1);
        FModel.OnTop = !FModel.OnTop;
    }

    void GetColor()
    {
        switch (Below(4)) {
        case 0:
            GetColorBy(QStringLiteral("click on the button"),
                [] { QTest::mouseClick(Form1->GetColorBtn, Qt::LeftButton); });
            break;
        case 1:
            GetColorBy(QStringLiteral("the item"), [] { Form1->GetColor1->trigger(); });
            break;
        case 2:
            GetColorBy(QStringLiteral("Alt+E, G"), [] { MenuKeysOnMain({ { Qt::Key_G, Qt::NoModifier } }); });
            break;
        case 3:
            GetColorBy(QStringLiteral("mouse on the menu"), [] { ClickMenuItem(Form1->GetColor1); });
            break;
        }
    }

    // One Get Color: the dialog must come; the result box after OK only.
    void GetColorBy(const QString& How, const std::function<void()>& Start)
    {
        Log(QStringLiteral("main"), QStringLiteral("Get Color by ") + How);
        FDialogEnd.reset();
        FResultBoxes = 0;
        // The result box follows the dialog after OK only; one after a
        // cancel is counted, and fails the step below.
        if (!testing::RunModal(Start,
                { { GetColorForm, [this](QWidget*) { DialogSession(); } },
                    { ResultBox, [this](QWidget* Box) { ResultBoxSession(Box); }, testing::MayCome } }))
            return;
        QVERIFY2(FDialogEnd.has_value(), "the dialog did not run");
        if (*FDialogEnd == DialogEnd::Ok)
            QCOMPARE(FResultBoxes, 1);
        else
            QCOMPARE(FResultBoxes, 0);
    }

    // --- the dialog ------------------------------------------------------------

    void DialogSession()
    {
        // Opening: the tracks and preview as Model::OpenDialog says, the
        // focus and the place as last left.
        FModel.OpenDialog();
        QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(FModel.OpeningFocus()));
        QCOMPARE(GetColorForm->pos(), FModel.DialogPlace);
        FModel.DialogShownBefore = true;
        CheckDialog(FModel);
        while (!Failed()) {
            if (DialogStep() || Failed())
                return;
            CheckDialog(FModel);
        }
    }

    // One action in the dialog; true when it ended the dialog.
    bool DialogStep()
    {
        if (!BudgetLeft()) {
            Log(QStringLiteral("dialog"), QStringLiteral("Esc (end of the run)"));
            return EndDialog(DialogEnd::Cancel, [] { KeyToFocus({ Qt::Key_Escape, Qt::NoModifier }); });
        }
        return Pick(DialogActions).Run(*this);
    }

    void ClickColorDialog()
    {
        Log(QStringLiteral("dialog"), QStringLiteral("click on \"Color Dialog\""));
        RunChooser([] { QTest::mouseClick(GetColorForm->BitBtn3, Qt::LeftButton); });
    }

    bool ClickOk()
    {
        Log(QStringLiteral("dialog"), QStringLiteral("click on OK"));
        return EndDialog(
            DialogEnd::Ok, [] { QTest::mouseClick(GetColorForm->BitBtn2, Qt::LeftButton); },
            GetColorForm->BitBtn2);
    }

    bool ClickCancel()
    {
        Log(QStringLiteral("dialog"), QStringLiteral("click on Cancel"));
        return EndDialog(
            DialogEnd::Cancel, [] { QTest::mouseClick(GetColorForm->BitBtn1, Qt::LeftButton); },
            GetColorForm->BitBtn1);
    }

    bool CloseBoxOfDialog()
    {
        Log(QStringLiteral("dialog"), QStringLiteral("close box"));
        return EndDialog(DialogEnd::Cancel, [] { GetColorForm->windowHandle()->close(); });
    }

    void ClickPreview()
    {
        Log(QStringLiteral("dialog"), QStringLiteral("click on the preview (does nothing)"));
        QTest::mouseClick(GetColorForm->ColorPanel, Qt::LeftButton, Qt::NoModifier,
            QPoint(Below(GetColorForm->ColorPanel->width()), Below(GetColorForm->ColorPanel->height())));
    }

    // Ends the dialog by Action; on OK the result box must follow with the
    // text of the tracks as they stand now. FocusTo is the control the
    // action gives the focus (a click on a button), if any.
    bool EndDialog(DialogEnd End, const std::function<void()>& Action, QWidget* FocusTo = nullptr)
    {
        FModel.DialogFocus = FocusTo ? FocusTo : QApplication::focusWidget();
        FModel.DialogPlace = GetColorForm->pos();
        FDialogEnd = End;
        if (End == DialogEnd::Ok)
            FExpectedText = QuakeOf(FModel.Tracks);
        Action();
        if (Failed())
            return true;
        [&] { QCOMPARE(GetColorForm->ModalResult(), End == DialogEnd::Ok ? mrOk : mrCancel); }();
        return true;
    }

    bool DialogKey()
    {
        QWidget* Focus = QApplication::focusWidget();
        const Press P = Keys[std::size_t(Below(int(Keys.size())))];
        const QString What = QStringLiteral("key %1 on %2").arg(KeyName(P.Key, P.Modifiers), NameOf(Focus));
        const int Index = CycleIndex(Focus);
        if (Index < 0) {
            Log(QStringLiteral("dialog"), What);
            [&] { QVERIFY2(false, qPrintable(QStringLiteral("focus on ") + NameOf(Focus))); }();
            return false;
        }
        const bool OnTrack = Index >= 3;
        const bool OnButton = !OnTrack;
        if (P.Key == Qt::Key_Escape) {
            Log(QStringLiteral("dialog"), What);
            return EndDialog(DialogEnd::Cancel, [P] { KeyToFocus(P); });
        }
        if (IsEnter(P) || (P.Key == Qt::Key_Space && OnButton)) {
            Log(QStringLiteral("dialog"), What);
            if (Focus == GetColorForm->BitBtn3) {
                RunChooser([P] { KeyToFocus(P); });
                return false;
            }
            const bool Cancels = Focus == GetColorForm->BitBtn1;
            return EndDialog(Cancels ? DialogEnd::Cancel : DialogEnd::Ok, [P] { KeyToFocus(P); });
        }
        if (P.Key == Qt::Key_Tab) {
            const bool Back = P.Modifiers.testFlag(Qt::ShiftModifier);
            QWidget* Next = FocusCycle()[std::size_t((Index + (Back ? 5 : 1)) % 6)];
            Log(QStringLiteral("dialog"), What + QStringLiteral(" -> ") + NameOf(Next));
            KeyToFocus(P);
            [&] { QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(Next)); }();
            return false;
        }
        if (OnTrack) {
            Log(QStringLiteral("dialog"), What);
            const int Channel3 = Index - 3;
            if (const std::optional<int> To = ScrollTo(P, Channel(FModel.Tracks, Channel3))) {
                Note(QStringLiteral("-> %1").arg(*To));
                // OnChange: the preview follows the tracks, also when the
                // thumb was already at the end.
                FModel.MoveTrack(Channel3, *To);
            }
            KeyToFocus(P);
            [&] { QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(Focus)); }();
            return false;
        }
        // A scroll key on a button moves no track; where the focus goes
        // then is the style's matter, as long as it stays in the cycle.
        Log(QStringLiteral("dialog"), What);
        KeyToFocus(P);
        Note(QStringLiteral("(focus now on %1)").arg(NameOf(QApplication::focusWidget())));
        return false;
    }

    void ClickSwatch()
    {
        const Swatch& S = Palette[std::size_t(Below(int(Palette.size())))];
        auto* Panel = GetColorForm->findChild<TPanel*>(QLatin1String(S.Name));
        QVERIFY2(Panel, S.Name);
        const QPoint At(Below(Panel->width()), Below(Panel->height()));
        const bool Double = Chance(20);
        Log(QStringLiteral("dialog"),
            QStringLiteral("%1 on %2 (%3) at %4,%5")
                .arg(Double ? "double click" : "click", S.Name, Hex(S.Colour))
                .arg(At.x())
                .arg(At.y()));
        if (Double) {
            QTest::mousePress(Panel, Qt::LeftButton, Qt::NoModifier, At);
            QTest::mouseRelease(Panel, Qt::LeftButton, Qt::NoModifier, At);
            QTest::mouseDClick(Panel, Qt::LeftButton, Qt::NoModifier, At);
            QTest::mouseRelease(Panel, Qt::LeftButton, Qt::NoModifier, At);
        } else {
            QTest::mouseClick(Panel, Qt::LeftButton, Qt::NoModifier, At);
        }
        FModel.ShowColour(S.Colour);
    }

    void SwatchPressReleasedOutside()
    {
        const Swatch& S = Palette[std::size_t(Below(int(Palette.size())))];
        auto* Panel = GetColorForm->findChild<TPanel*>(QLatin1String(S.Name));
        QVERIFY2(Panel, S.Name);
        const QPoint Outside = Chance(50) ? QPoint(-1 - Below(20), Below(Panel->height()))
                                          : QPoint(Below(Panel->width()), Panel->height() + Below(20));
        Log(QStringLiteral("dialog"),
            QStringLiteral("press on %1, released outside (does nothing)").arg(S.Name));
        QTest::mousePress(Panel, Qt::LeftButton, Qt::NoModifier, Panel->rect().center());
        QTest::mouseRelease(Panel, Qt::LeftButton, Qt::NoModifier, Outside);
    }

    // A click in the channel beside the thumb: one page towards the click.
    void ClickChannel()
    {
        const int Index = Below(3);
        TTrackBar* Track = TrackBars()[std::size_t(Index)];
        const int From = Track->Position();
        const QRect Handle = HandleAt(Track, From);
        const QRect Groove = GrooveOf(Track);
        const bool AboveFits = Handle.top() - 1 > Groove.top();
        const bool BelowFits = Handle.bottom() + 1 < Groove.bottom();
        bool Above = Chance(50);
        if (Above && !AboveFits)
            Above = false;
        if (!Above && !BelowFits)
            Above = true;
        const int Y
            = Above ? Between(Groove.top(), Handle.top() - 1) : Between(Handle.bottom() + 1, Groove.bottom());
        const int To = Clamp(From + (Above ? -2 : 2));
        Log(QStringLiteral("dialog"),
            QStringLiteral("click in the channel of %1 %2 the thumb (y %3): %4 -> %5")
                .arg(Track->objectName(), Above ? "above" : "below")
                .arg(Y)
                .arg(From)
                .arg(To));
        QTest::mouseClick(Track, Qt::LeftButton, Qt::NoModifier, QPoint(Handle.center().x(), Y));
        FModel.MoveTrack(Index, To);
        QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(Track));
    }

    // A press held in the channel: the thumb pages towards the press, and
    // keeps going while the press is held.
    void HoldInChannel()
    {
        const int Index = Below(3);
        TTrackBar* Track = TrackBars()[std::size_t(Index)];
        const int From = Track->Position();
        const QRect Handle = HandleAt(Track, From);
        const QRect Groove = GrooveOf(Track);
        const bool Above = From > 0 && (From == TrackMax || Chance(50));
        const int Y = Above ? Groove.top() + 1 : Groove.bottom() - 1;
        if ((Above && Handle.top() <= Y) || (!Above && Handle.bottom() >= Y)) {
            Log(QStringLiteral("dialog"),
                QStringLiteral("no room beside the thumb of %1").arg(Track->objectName()));
            return;
        }
        const int Hold = Between(0, 600);
        Log(QStringLiteral("dialog"),
            QStringLiteral("press held %1 ms in the channel of %2 %3 the thumb (from %4)")
                .arg(Hold)
                .arg(Track->objectName(), Above ? "above" : "below")
                .arg(From));
        QTest::mousePress(Track, Qt::LeftButton, Qt::NoModifier, QPoint(Handle.center().x(), Y));
        QTest::qWait(Hold);
        QTest::mouseRelease(Track, Qt::LeftButton, Qt::NoModifier, QPoint(Handle.center().x(), Y));
        const int To = Track->Position();
        Note(QStringLiteral("-> %1").arg(To));
        // At least one page, towards the press, never past the end.
        if (Above)
            QVERIFY2(To <= Clamp(From - 2), qPrintable(QStringLiteral("%1 -> %2").arg(From).arg(To)));
        else
            QVERIFY2(To >= Clamp(From + 2), qPrintable(QStringLiteral("%1 -> %2").arg(From).arg(To)));
        FModel.MoveTrack(Index, To);
    }

    // A drag of the thumb through random places; it ends where released,
    // at the end of the track when released beyond it.
    void DragThumb()
    {
        const int Index = Below(3);
        TTrackBar* Track = TrackBars()[std::size_t(Index)];
        const int From = Track->Position();
        const QRect Handle = HandleAt(Track, From);
        const QPoint Grip(Handle.center().x(), Handle.top() + Between(2, qMax(2, Handle.height() - 3)));
        const int Offset = Grip.y() - Handle.top();
        int To = Between(0, TrackMax);
        int ReleaseY = HandleAt(Track, To).top() + Offset;
        // Where the thumb is released: on the track or beyond one of its ends.
        enum class Beyond { No, Top, Bottom };
        struct Release {
            int Weight;
            Beyond Where;
        };
        static constexpr std::array<Release, 3> Releases { {
            { 85, Beyond::No },
            { 8, Beyond::Top },
            { 7, Beyond::Bottom },
        } };
        const Beyond Where = Pick(Releases).Where;
        if (Where == Beyond::Top) {
            To = 0;
            ReleaseY = -Between(10, 60);
        } else if (Where == Beyond::Bottom) {
            To = TrackMax;
            ReleaseY = Track->height() + Between(10, 60);
        }
        const int Moves = Between(0, 6);
        Log(QStringLiteral("dialog"),
            QStringLiteral("drag the thumb of %1 from %2 through %3 places to %4 (y %5)")
                .arg(Track->objectName())
                .arg(From)
                .arg(Moves)
                .arg(To)
                .arg(ReleaseY));
        QTest::mousePress(Track, Qt::LeftButton, Qt::NoModifier, Grip);
        for (int I = 0; I < Moves; ++I)
            QTest::mouseMove(Track, QPoint(Grip.x() + Between(-20, 20), Between(-40, Track->height() + 40)));
        QTest::mouseMove(Track, QPoint(Grip.x(), ReleaseY));
        QTest::mouseRelease(Track, Qt::LeftButton, Qt::NoModifier, QPoint(Grip.x(), ReleaseY));
        FModel.MoveTrack(Index, To);
        QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(Track));
    }

    // The main window is blocked while the dialog runs: a click on its
    // button or its menu bar does nothing.
    void BlockedClickOnMain()
    {
        const bool OnMenu = Chance(50);
        Log(QStringLiteral("dialog"),
            QStringLiteral("click on the main window's %1 (blocked)").arg(OnMenu ? "menu" : "button"));
        if (OnMenu) {
            QWindow* Window = Form1->windowHandle();
            QTest::mouseClick(Window, Qt::LeftButton, Qt::NoModifier,
                Form1->MainMenu1->mapTo(
                    Form1, Form1->MainMenu1->actionGeometry(Form1->File1->menuAction()).center()));
        } else {
            SystemClick(Form1->GetColorBtn);
        }
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY(testing::WaitActive(GetColorForm));
    }

    // --- the colour chooser -----------------------------------------------------

    // Runs "Color Dialog" by Start; the chooser session picks its actions
    // and how it ends, and the dialog's tracks and preview follow.
    void RunChooser(const std::function<void()>& Start)
    {
        // The button has the focus, by the click or already for the key, and
        // keeps it over the chooser's run.
        QWidget* const FocusBefore = GetColorForm->BitBtn3;
        const TColor Before = FModel.Preview;
        std::optional<TColor> Chosen; // set when confirmed
        std::array<TColor, TColorDialog::CustomColorCount> CustomAtEnd {};
        if (!testing::RunChooser(Start, [this, Before, &Chosen, &CustomAtEnd](testing::ChooserRun& Chooser) {
                ChooserSession(Chooser, Before, Chosen, CustomAtEnd);
            }))
            return;
        if (Chosen) {
            FModel.Preview = *Chosen;
            FModel.Custom = CustomAtEnd;
        }
        // Confirmed or not, the tracks follow the preview.
        FModel.ShowColour(FModel.Preview);
        Note(QStringLiteral("=> tracks %1, preview %2").arg(Show(FModel.Tracks), Hex(FModel.Preview)));
        QVERIFY(testing::WaitActive(GetColorForm));
        QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(FocusBefore));
        for (int I = 0; I < TColorDialog::CustomColorCount; ++I)
            QCOMPARE(Hex(GetColorForm->ColorDialog1->CustomColor(I)), Hex(FModel.Custom[std::size_t(I)]));
    }

    void AddToCustomColours(testing::ChooserRun& Chooser, TColor& Current)
    {
        const TColor Added = Rgb(Below(256), Below(256), Below(256));
        Log(QStringLiteral("chooser"), QStringLiteral("adds %1 to the custom colours").arg(Hex(Added)));
        Chooser.AddCustomColor(Added);
        Current = Added;
    }

    static void ConfirmChooser(testing::ChooserRun& Chooser) { Chooser.Confirm(); }
    static void CancelChooser(testing::ChooserRun& Chooser) { Chooser.Cancel(); }

    // Makes a colour the chooser's, as typed into the Windows colour dialog.
    void PickInChooser(testing::ChooserRun& Chooser, TColor& Current)
    {
        const TColor Picked = Rgb(Below(256), Below(256), Below(256));
        Log(QStringLiteral("chooser"), QStringLiteral("picks %1").arg(Hex(Picked)));
        Chooser.Pick(Picked);
        Current = Picked;
    }

    void TypeIntoHtmlField(testing::ChooserRun& Chooser, TColor& Current)
    {
        const TColor Typed = Rgb(Below(256), Below(256), Below(256));
        const QString Name = AsQColor(Typed).name();
        const QString Cased = Chance(50) ? Name.toUpper() : Name;
        Log(QStringLiteral("chooser"), QStringLiteral("types %1 into the HTML field").arg(Cased));
        QLineEdit* Field = HtmlField(Chooser.Dialog);
        QVERIFY(Field);
        QTest::mouseClick(Field, Qt::LeftButton);
        QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Field, Cased);
        Current = Typed;
    }

    void TypeIntoChannelField(testing::ChooserRun& Chooser, TColor& Current)
    {
        static const char* const Names[] = { "Red", "Green", "Blue" };
        const int Which = Below(3);
        const int Value = Below(256);
        Log(QStringLiteral("chooser"), QStringLiteral("types %1 as %2").arg(Value).arg(Names[Which]));
        QAbstractSpinBox* Field = ChannelField(Chooser.Dialog, Which);
        QVERIFY(Field);
        QTest::mouseClick(Field, Qt::LeftButton);
        QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Field, QString::number(Value));
        const int Shift = 8 * Which;
        Current = (Current & ~(0xFFu << Shift)) | static_cast<TColor>(Value) << Shift;
    }

    void BlockedClickOnSwatch(testing::ChooserRun& Chooser, TColor&)
    {
        const Swatch& S = Palette[std::size_t(Below(int(Palette.size())))];
        Log(QStringLiteral("chooser"), QStringLiteral("click on the dialog's %1 (blocked)").arg(S.Name));
        SystemClick(GetColorForm->findChild<TPanel*>(QLatin1String(S.Name)));
        QVERIFY(testing::WaitActive(Chooser.Dialog));
    }

    static void EnterInHtmlField(testing::ChooserRun& Chooser)
    {
        QLineEdit* Field = HtmlField(Chooser.Dialog);
        QVERIFY(Field);
        QTest::mouseClick(Field, Qt::LeftButton);
        QTest::keyClick(Field, Qt::Key_Return);
    }
    static void EscInChooser(testing::ChooserRun&) { KeyToFocus({ Qt::Key_Escape, Qt::NoModifier }); }
    static void CloseBoxOfChooser(testing::ChooserRun& Chooser) { Chooser.Dialog->windowHandle()->close(); }

    void ChooserSession(testing::ChooserRun& Chooser, TColor Start, std::optional<TColor>& Chosen,
        std::array<TColor, TColorDialog::CustomColorCount>& CustomAtEnd)
    {
        // It starts on the preview (as plain red, green and blue) and shows
        // the custom colours kept from confirmed runs.
        TColor Current = Start & 0xFFFFFFu;
        QCOMPARE(Hex(Chooser.Current()), Hex(Current));
        for (int I = 0; I < TColorDialog::CustomColorCount; ++I)
            QCOMPARE(Hex(Chooser.CustomColor(I)), Hex(FModel.Custom[std::size_t(I)]));
        // Modal over the dialog; Qt's chooser is a window of the program's,
        // the Windows colour dialog none.
        QCOMPARE(NameOf(Chooser.Owner()), NameOf(GetColorForm));
        const QStringList Shown = Chooser.Dialog ? WindowsOf({ Form1, GetColorForm, Chooser.Dialog })
                                                 : WindowsOf({ Form1, GetColorForm });
        QCOMPARE(VisibleWindows(), Shown);
        const int Actions = Between(0, 3);
        for (int A = 0; A < Actions && BudgetLeft() && !Failed(); ++A) {
            (this->*Pick(ChooserActions).Run)(Chooser, Current);
            if (Failed())
                return;
            QCOMPARE(Hex(Chooser.Current()), Hex(Current));
            CheckTracks(FModel);
            if (Failed())
                return;
            QCOMPARE(Hex(GetColorForm->ColorPanel->Color()), Hex(FModel.Preview));
            if (Chooser.Dialog)
                QCOMPARE(QApplication::activeModalWidget(), Chooser.Dialog);
        }
        if (Failed())
            return;
        const ChooserEnding& End = BudgetLeft() ? Pick(ChooserEndings) : ChooserCancel;
        Log(QStringLiteral("chooser"), QStringLiteral("ends by %1").arg(QLatin1String(End.Name)));
        if (End.Confirms) {
            Chosen = Current;
            for (int I = 0; I < TColorDialog::CustomColorCount; ++I)
                CustomAtEnd[std::size_t(I)] = Chooser.CustomColor(I);
        }
        End.Run(Chooser);
        QVERIFY2(!Chooser.Dialog || !Chooser.Dialog->isVisible(), "the chooser did not close");
    }

    // --- the result box ------------------------------------------------------------

    void ResultBoxSession(QWidget* Box)
    {
        ++FResultBoxes;
        auto* Field = Box->findChild<QLineEdit*>(QStringLiteral("Edit"));
        QVERIFY(Field);
        QCOMPARE(Box->windowTitle(), QStringLiteral("Quake color string"));
        // The 26-character text of the tracks as they stood at OK, all of it
        // selected and focused for copying.
        QCOMPARE(Field->text(), FExpectedText);
        QCOMPARE(Field->text().size(), 26);
        QCOMPARE(Field->selectedText(), FExpectedText);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Field));
        QCOMPARE(VisibleWindows(), WindowsOf({ Form1, Box }));
        if (BudgetLeft() && Chance(30)) {
            QString Typed;
            for (int I = Between(1, 12); I > 0; --I)
                Typed += QChar(char16_t(Between(0x20, 0x7E)));
            Log(QStringLiteral("box"), QStringLiteral("types \"%1\"").arg(Typed));
            QTest::keyClicks(Field, Typed);
        }
        const int End = Below(5);
        static const char* const Ends[] = { "OK", "Enter", "Cancel", "Esc", "close box" };
        Log(QStringLiteral("box"), QStringLiteral("ends by %1").arg(Ends[End]));
        switch (End) {
        case 0:
            QTest::mouseClick(Box->findChild<QWidget*>(QStringLiteral("OkButton")), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(Field, Qt::Key_Return);
            break;
        case 2:
            QTest::mouseClick(Box->findChild<QWidget*>(QStringLiteral("CancelButton")), Qt::LeftButton);
            break;
        case 3:
            QTest::keyClick(Field, Qt::Key_Escape);
            break;
        case 4:
            Box->windowHandle()->close();
            break;
        }
        QVERIFY2(!Box->isVisible(), "the result box did not close");
    }

private slots:
    void initTestCase()
    {
        StepLog::InstallCrashReport();
        bool Ok = false;
        FSeed = qEnvironmentVariable("TINTBOX_SEED").toULongLong(&Ok);
        if (!Ok)
            FSeed = std::random_device {}() | qulonglong(std::random_device {}()) << 32;
        const int Steps = qEnvironmentVariableIntValue("TINTBOX_STEPS", &Ok);
        if (Ok && Steps > 0)
            FLimit = Steps;
        FRandom.seed(FSeed);
        std::printf("seed %llu, %d steps (repeat with TINTBOX_SEED=%llu TINTBOX_STEPS=%d)\n", FSeed, FLimit,
            FSeed, FLimit);
        std::fflush(stdout);

        FForms.Create();
        if (Failed())
            return;
        FModel.Custom.fill(clWhite);
        // Tracks away from 0 before the first use, so that the reset of the
        // first Get Color shows.
        FModel.Tracks = { Between(1, TrackMax), Between(0, TrackMax), Between(0, TrackMax) };
        testing::SetTracks(FModel.Tracks);
        Log(QStringLiteral("start"),
            QStringLiteral("tracks at %1 before the first use").arg(Show(FModel.Tracks)));
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->GetColorBtn));
        FModel.MainPlace = Form1->pos();
        FModel.MainSize = Form1->size();
    }

    void cleanupTestCase() { FForms.Destroy(); }

    void RandomUseKeepsEveryRule()
    {
        CheckIdle(FModel);
        while (BudgetLeft() && !Failed())
            MainStep();
        if (Failed()) {
            StepLog::Dump();
            std::fprintf(stderr, "seed %llu: repeat with TINTBOX_SEED=%llu TINTBOX_STEPS=%d\n", FSeed, FSeed,
                StepLog::Count());
            testing::TakeLeakedWindows();
            return;
        }
        if (qEnvironmentVariableIsSet("TINTBOX_PRINT_STEPS"))
            StepLog::Dump();
        std::printf("%d steps, seed %llu\n", StepLog::Count(), FSeed);
    }
};

// QTEST_MAIN, but with Qt Test's limit per test function (5 minutes) raised
// to what a long walk needs: hangs are caught by the waits of every step,
// which give up after seconds.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        const qint64 Steps = qMax(3000, qEnvironmentVariableIntValue("TINTBOX_STEPS"));
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qMax<qint64>(300000, Steps * 50 + 60000)));
    }
    TApplication App(argc, argv);
    App.setAttribute(Qt::AA_Use96Dpi, true);
    TestRandomUse Test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_randomuse.moc"
