// SPDX-License-Identifier: MIT
// Random use of the whole tool: thousands of seeded random user actions on
// the main window, the "Light Color Selection" dialog, the colour chooser and
// the result box, as a user gives them (keys to the focused control, clicks,
// drags, menu commands), with what must always hold checked after every one.
//
// The test keeps its own account of what the user must see: the track
// positions, the preview, the check marks, the focused control, the custom
// colours and which window is open. It is built from the documented
// behaviour (the palette below is written out, not read from the dialog) and
// compared with the windows after each step.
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
#include "lightcolor/lightcolor.h"
#include "platform/bitbtn.h"
#include "platform/panel.h"
#include "platform/trackbar.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionSlider>
#include <QWindow>
#include <QtTest>

#include <array>
#include <csignal>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int TrackMax = 20;

using lightcolor::Positions;
using testing::Hex;

QString Show(const Positions& T)
{
    return QStringLiteral("%1,%2,%3").arg(T.Red).arg(T.Green).arg(T.Blue);
}

TColor ColourOf(const Positions& T)
{
    return lightcolor::GetColorValue({ T.Red, TrackMax }, { T.Green, TrackMax }, { T.Blue, TrackMax });
}

QString QuakeOf(const Positions& T)
{
    return QString::fromStdString(
        lightcolor::QuakeColorString({ T.Red, TrackMax }, { T.Green, TrackMax }, { T.Blue, TrackMax }));
}

Positions TracksOf(TColor Color)
{
    return lightcolor::ColorToPositions(Color, TrackMax, TrackMax, TrackMax);
}

// Red in the low byte, as a TColor has it.
TColor Rgb(int Red, int Green, int Blue)
{
    return static_cast<TColor>(Red) | static_cast<TColor>(Green) << 8 | static_cast<TColor>(Blue) << 16;
}

QColor AsQColor(TColor Color)
{
    return QColor(int(Color & 0xFF), int(Color >> 8 & 0xFF), int(Color >> 16 & 0xFF));
}

// The 19 swatches and their colours, as the dialog's design gives them.
struct Swatch {
    const char* Name;
    TColor Colour;
};
constexpr std::array<Swatch, 19> Palette { {
    { "Panel3", 0x0000FF },
    { "Panel4", 0x00FF00 },
    { "Panel5", 0xFF0000 },
    { "Panel6", 0xFFFFFF },
    { "Panel7", 0xC0C0C0 },
    { "Panel8", 0x808080 },
    { "Panel9", 0x000000 },
    { "Panel10", 0x0000FF },
    { "Panel11", 0x00FF00 },
    { "Panel12", 0xFF0000 },
    { "Panel13", 0x00FFFF },
    { "Panel14", 0x0000C0 },
    { "Panel15", 0x00C000 },
    { "Panel16", 0xC00000 },
    { "Panel17", 0xFF00FF },
    { "Panel18", 0x000080 },
    { "Panel19", 0x008000 },
    { "Panel20", 0x800000 },
    { "Panel21", 0x808000 },
} };

// ---------------------------------------------------------------------------
// The steps taken so far, for the report of a failure. Kept as plain strings
// so that a crash handler can write them without Qt.

std::vector<std::string> StepLog;

// Writes Text to the standard error stream with the system call alone (no
// stdio buffer), which a signal handler may do.
void WriteAll(const std::string& Text)
{
    const char* Data = Text.data();
    std::size_t Left = Text.size();
    while (Left > 0) {
#ifdef _WIN32
        const int Written = ::_write(2, Data, static_cast<unsigned>(Left));
#else
        const ssize_t Written = ::write(STDERR_FILENO, Data, Left);
#endif
        if (Written <= 0)
            return;
        Data += Written;
        Left -= static_cast<std::size_t>(Written);
    }
}

void DumpSteps()
{
    WriteAll("\nSteps that led here (" + std::to_string(StepLog.size()) + "):\n");
    for (const std::string& Step : StepLog)
        WriteAll(Step + "\n");
}

using SignalHandler = void (*)(int);
SignalHandler PreviousAbort = SIG_DFL;
SignalHandler PreviousSegv = SIG_DFL;
QtMessageHandler PreviousHandler = nullptr;

// Reports the steps once, then lets the signal take its earlier course.
extern "C" void OnFatalSignal(int Signal)
{
    static volatile std::sig_atomic_t Dumping = 0;
    if (!Dumping) {
        Dumping = 1;
        DumpSteps();
    }
    std::signal(Signal, Signal == SIGABRT ? PreviousAbort : PreviousSegv);
    std::raise(Signal);
}

void OnMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    // What the offscreen platform says at every raise and popup; it cannot
    // do either and the run does not rely on them. Thousands of these lines
    // would bury the report.
    if (Type == QtWarningMsg
        && (Message == QLatin1String("This plugin does not support raise()")
            || Message == QLatin1String("This plugin does not support grabbing the keyboard")))
        return;
    // An assertion or qFatal in the code under test: the steps first.
    if (Type == QtFatalMsg)
        DumpSteps();
    if (PreviousHandler)
        PreviousHandler(Type, Context, Message);
}

void InstallCrashReport()
{
    PreviousAbort = std::signal(SIGABRT, OnFatalSignal);
    PreviousSegv = std::signal(SIGSEGV, OnFatalSignal);
    PreviousHandler = qInstallMessageHandler(OnMessage);
}

// ---------------------------------------------------------------------------
// Windows that come and go. Every top-level window that is shown must be the
// one the model expects next; the session for it is then run from inside its
// modal loop. Any other window is recorded and closed (a strict
// testing::WindowWatch), so that a fault cannot hang the run. Menus and tool
// tips are popups, checked between steps.

const QString DialogName = QStringLiteral("Light Color Selection");
const QString ChooserName = QStringLiteral("colour chooser");
const QString ResultBoxName = QStringLiteral("result box");

bool IsDialog(const QWidget* Window)
{
    return Window == GetColorForm;
}
bool IsChooser(const QWidget* Window)
{
    return qobject_cast<const QColorDialog*>(Window) != nullptr;
}
bool IsResultBox(const QWidget* Window)
{
    return Window->objectName() == QLatin1String("InputQueryBox");
}

// ---------------------------------------------------------------------------
// Reading the tracks' geometry as the style draws them.

QStyleOptionSlider SliderOption(const TTrackBar* Track, int Value)
{
    QStyleOptionSlider Option;
    Option.initFrom(Track);
    Option.subControls = QStyle::SC_None;
    Option.activeSubControls = QStyle::SC_None;
    Option.orientation = Track->orientation();
    Option.minimum = Track->minimum();
    Option.maximum = Track->maximum();
    Option.tickPosition = Track->tickPosition();
    Option.tickInterval = Track->tickInterval();
    Option.upsideDown = Track->orientation() == Qt::Horizontal
        ? Track->invertedAppearance() != (Option.direction == Qt::RightToLeft)
        : !Track->invertedAppearance();
    Option.direction = Qt::LeftToRight;
    Option.sliderPosition = Value;
    Option.sliderValue = Value;
    Option.singleStep = Track->singleStep();
    Option.pageStep = Track->pageStep();
    if (Track->orientation() == Qt::Horizontal)
        Option.state |= QStyle::State_Horizontal;
    return Option;
}

QRect HandleAt(const TTrackBar* Track, int Value)
{
    const QStyleOptionSlider Option = SliderOption(Track, Value);
    return Track->style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, Track);
}

QRect GrooveOf(const TTrackBar* Track)
{
    const QStyleOptionSlider Option = SliderOption(Track, Track->Position());
    return Track->style()->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderGroove, Track);
}

int Clamp(int Position)
{
    return qBound(0, Position, TrackMax);
}

QString KeyName(int Key, Qt::KeyboardModifiers Modifiers)
{
    return QKeySequence(QKeyCombination(Modifiers, Qt::Key(Key))).toString();
}

// A key on the focused control: the key and its modifiers.
struct Press {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};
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

bool IsEnter(const Press& P)
{
    return P.Key == Qt::Key_Return || P.Key == Qt::Key_Enter;
}

// The move of a scroll key on a focused track, or nullopt for other keys.
std::optional<int> ScrollTo(const Press& P, int Position)
{
    switch (P.Key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return Clamp(Position - 1);
    case Qt::Key_Down:
    case Qt::Key_Right:
        return Clamp(Position + 1);
    case Qt::Key_PageUp:
        return Clamp(Position - 2);
    case Qt::Key_PageDown:
        return Clamp(Position + 2);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return TrackMax;
    default:
        return std::nullopt;
    }
}

} // namespace

// ---------------------------------------------------------------------------

class TestRandomUse : public QObject {
    Q_OBJECT

private:
    // What the user must see, kept by the test.
    struct Model {
        lightcolor::Positions Positions {};
        TColor Preview = clWhite;
        bool Retain = false;
        bool OnTop = false;
        bool DialogShownBefore = false;
        QPoint DialogPlace { 185, 117 };
        QWidget* DialogFocus = nullptr; // the focused control when it last closed
        std::array<TColor, TColorDialog::CustomColorCount> Custom {};
    };

    // How a use of the dialog ended, for what follows it.
    enum class DialogEnd { Ok, Cancel };

    std::mt19937_64 FRandom;
    qulonglong FSeed = 0;
    int FLimit = 3000;
    Model FModel;
    testing::ProgramForms FForms;
    testing::WindowWatch FGuard { testing::WindowWatch::Others::Refused };
    QPoint FMainPlace;
    QSize FMainSize;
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
        void (TestRandomUse::*Run)(QWidget* Chooser, TColor& Current);
    };
    struct ChooserEnding {
        int Weight;
        const char* Name;
        bool Confirms;
        void (*Run)(QWidget* Chooser);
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
    const std::array<ChooserAction, 4> ChooserActions { {
        { 5, &TestRandomUse::TypeIntoHtmlField },
        { 3, &TestRandomUse::TypeIntoChannelField },
        { 2, &TestRandomUse::AddToCustomColours },
        { 1, &TestRandomUse::BlockedClickOnSwatch },
    } };
    const ChooserEnding ChooserCancel { 2, "Cancel", false, &CancelChooser };
    const std::array<ChooserEnding, 5> ChooserEndings { {
        { 4, "OK", true, &ConfirmChooser },
        { 2, "Enter in the HTML field", true, &EnterInHtmlField },
        ChooserCancel,
        { 2, "Esc", false, &EscInChooser },
        { 1, "close box", false, &CloseBoxOfChooser },
    } };

    // --- the log ------------------------------------------------------------

    bool BudgetLeft() const { return int(StepLog.size()) < FLimit; }
    static void Log(const QString& Where, const QString& What)
    {
        StepLog.push_back(
            QStringLiteral("%1 %2: %3").arg(StepLog.size() + 1, 6).arg(Where, What).toStdString());
    }
    static void Note(const QString& What)
    {
        if (!StepLog.empty())
            StepLog.back() += " " + What.toStdString();
    }
    static bool Failed() { return QTest::currentTestFailed(); }

    // --- the windows as they are ---------------------------------------------

    static std::array<TTrackBar*, 3> TrackBars()
    {
        return { GetColorForm->tRed, GetColorForm->tGreen, GetColorForm->tBlue };
    }
    // The dialog's focus chain: OK, Cancel, "Color Dialog", red, green, blue.
    static std::array<QWidget*, 6> FocusCycle()
    {
        return { GetColorForm->BitBtn2, GetColorForm->BitBtn1, GetColorForm->BitBtn3, GetColorForm->tRed,
            GetColorForm->tGreen, GetColorForm->tBlue };
    }
    static int CycleIndex(const QWidget* Control)
    {
        const auto Cycle = FocusCycle();
        for (std::size_t I = 0; I < Cycle.size(); ++I)
            if (Cycle[I] == Control)
                return int(I);
        return -1;
    }
    static QString NameOf(const QWidget* W) { return W ? W->objectName() : QStringLiteral("(none)"); }
    static int& Channel(Positions& T, int Index)
    {
        return Index == 0 ? T.Red : Index == 1 ? T.Green : T.Blue;
    }
    static QStringList VisibleWindows()
    {
        QStringList Names;
        for (const QWidget* W : QApplication::topLevelWidgets())
            if (W->isVisible())
                Names << QString::fromLatin1(W->metaObject()->className()) + QLatin1Char(':')
                        + W->windowTitle();
        Names.sort();
        return Names;
    }
    static QStringList WindowsOf(std::initializer_list<const QWidget*> Windows)
    {
        QStringList Names;
        for (const QWidget* W : Windows)
            Names << QString::fromLatin1(W->metaObject()->className()) + QLatin1Char(':') + W->windowTitle();
        Names.sort();
        return Names;
    }

    // --- what must always hold --------------------------------------------------

    void CheckGuard()
    {
        QVERIFY2(FGuard.Violations.isEmpty(), qPrintable(FGuard.Violations.join(QLatin1Char('\n'))));
    }

    void CheckTracks()
    {
        for (TTrackBar* Track : TrackBars()) {
            QVERIFY2(Track->Position() >= 0 && Track->Position() <= TrackMax,
                qPrintable(QStringLiteral("%1 at %2").arg(Track->objectName()).arg(Track->Position())));
            QCOMPARE(Track->Min(), 0);
            QCOMPARE(Track->Max(), TrackMax);
        }
        QCOMPARE(Show(testing::TracksNow()), Show(FModel.Positions));
    }

    // Between commands: only the main window, nothing modal, no menu open,
    // the options as the user left them.
    void CheckIdle()
    {
        CheckGuard();
        if (Failed())
            return;
        QVERIFY2(!FGuard.Pending(), qPrintable(FGuard.PendingName() + QStringLiteral(" never came")));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(VisibleWindows(), WindowsOf({ Form1 }));
        QVERIFY(!GetColorForm->InModalRun());
        QCOMPARE(Form1->Retaincolorsetting1->isChecked(), FModel.Retain);
        QCOMPARE(Form1->Stayontop1->isChecked(), FModel.OnTop);
        QCOMPARE(Form1->FormStyle(), FModel.OnTop ? fsStayOnTop : fsNormal);
        QCOMPARE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint), FModel.OnTop);
        QCOMPARE(Form1->pos(), FMainPlace);
        QCOMPARE(Form1->size(), FMainSize);
        QCOMPARE(Form1->focusWidget(), static_cast<QWidget*>(Form1->GetColorBtn));
        QVERIFY(Form1->isEnabled());
        CheckTracks();
    }

    // While the dialog runs, between its steps.
    void CheckDialog()
    {
        CheckGuard();
        if (Failed())
            return;
        QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(GetColorForm));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(VisibleWindows(), WindowsOf({ Form1, GetColorForm }));
        QVERIFY(GetColorForm->InModalRun());
        QCOMPARE(GetColorForm->ModalResult(), mrNone);
        CheckTracks();
        if (Failed())
            return;
        QCOMPARE(Hex(GetColorForm->ColorPanel->Color()), Hex(FModel.Preview));
        QWidget* Focus = QApplication::focusWidget();
        QVERIFY2(CycleIndex(Focus) >= 0, qPrintable(QStringLiteral("focus on ") + NameOf(Focus)));
    }

    // --- driving --------------------------------------------------------------

    // Keys go to the focused control of the active window, as a keyboard's do.
    static void KeyToFocus(const Press& P)
    {
        QWidget* Target = QApplication::focusWidget();
        if (!Target)
            Target = QApplication::activeWindow();
        QVERIFY2(Target, "no window has the keyboard");
        QTest::keyClick(Target, P.Key, P.Modifiers);
    }

    // A click that the window system delivers: blocked while a modal window
    // of the program runs over that window.
    static void SystemClick(QWidget* Control)
    {
        QWindow* Window = Control->window()->windowHandle();
        QVERIFY(Window);
        QTest::mouseClick(Window, Qt::LeftButton, Qt::NoModifier,
            Control->mapTo(Control->window(), Control->rect().center()));
    }

    void EnsureMainActive()
    {
        if (QApplication::activeWindow() == Form1)
            return;
        Note(QStringLiteral("(after a click into the main window)"));
        ActivateForm(Form1);
        QVERIFY(testing::WaitActive(Form1));
    }

    // The menu "&Edit" opened by the mouse: the pointer onto its title and a
    // click there.
    void OpenMenuByMouse()
    {
        TMainMenu* Bar = Form1->MainMenu1;
        const QPoint Title = Bar->actionGeometry(Form1->File1->menuAction()).center();
        testing::PointAt(Bar, Title);
        QTest::mouseClick(Bar, Qt::LeftButton, Qt::NoModifier, Title);
    }

    // The menu "&Edit" opened by the mouse; its item chosen by the mouse.
    void MenuClick(QAction* Item)
    {
        OpenMenuByMouse();
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(Form1->File1));
        testing::ChooseByMouse(Form1->File1, Item);
    }

    // The menu opened by Alt+E; then the item's keys.
    void MenuKeys(std::initializer_list<Press> Then)
    {
        EnsureMainActive();
        if (Failed())
            return;
        QTest::keyClick(Form1, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(Form1->File1));
        for (const Press& P : Then)
            QTest::keyClick(Form1->File1, P.Key, P.Modifiers);
    }

    // --- the main window ------------------------------------------------------

    void MainStep()
    {
        (this->*Pick(MainActions).Run)();
        if (Failed())
            return;
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        CheckIdle();
    }

    // The first Esc closes the menu and leaves the menu bar in keyboard
    // mode, the second leaves that.
    void MenuLeftByEsc()
    {
        Log(QStringLiteral("main"), QStringLiteral("opens the menu and leaves it with Esc, Esc"));
        MenuKeys({ { Qt::Key_Escape, Qt::NoModifier } });
        if (!Failed())
            KeyToFocus({ Qt::Key_Escape, Qt::NoModifier });
    }

    void MenuLeftByClickBeside()
    {
        Log(QStringLiteral("main"), QStringLiteral("opens the menu by mouse and clicks beside it"));
        OpenMenuByMouse();
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(Form1->File1));
        QTest::mouseClick(Form1->File1, Qt::LeftButton, Qt::NoModifier,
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
            MenuKeys({ { Qt::Key_Down, Qt::NoModifier }, { Qt::Key_Return, Qt::NoModifier } });
        else
            MenuClick(Form1->Retaincolorsetting1);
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
            MenuKeys({ { Qt::Key_A, Qt::NoModifier } });
        else
            MenuClick(Form1->Stayontop1);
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
            GetColorBy(QStringLiteral("Alt+E, G"), [this] { MenuKeys({ { Qt::Key_G, Qt::NoModifier } }); });
            break;
        case 3:
            GetColorBy(QStringLiteral("mouse on the menu"), [this] { MenuClick(Form1->GetColor1); });
            break;
        }
    }

    // One Get Color: the dialog must come; the result box after OK only.
    void GetColorBy(const QString& How, const std::function<void()>& Start)
    {
        Log(QStringLiteral("main"), QStringLiteral("Get Color by ") + How);
        FDialogEnd.reset();
        FResultBoxes = 0;
        FGuard.Expect(DialogName, IsDialog, [this](QWidget*) { DialogSession(); });
        Start();
        if (Failed())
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
        QVERIFY(testing::WaitActive(GetColorForm));
        // Opening: reset unless "Retain color setting" is checked (ResetColor
        // is the opposite of the check mark), preview the colour of the tracks,
        // the focus and the place as last left.
        if (!FModel.Retain)
            FModel.Positions = {};
        FModel.Preview = ColourOf(FModel.Positions);
        QWidget* Focus = FModel.DialogShownBefore ? FModel.DialogFocus : GetColorForm->BitBtn2;
        QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(Focus));
        QCOMPARE(GetColorForm->pos(), FModel.DialogPlace);
        FModel.DialogShownBefore = true;
        CheckDialog();
        if (Failed())
            return;
        while (!Failed()) {
            if (DialogStep())
                return;
            if (Failed())
                return;
            CheckDialog();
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
        if (End == DialogEnd::Ok) {
            FExpectedText = QuakeOf(FModel.Positions);
            FGuard.Expect(ResultBoxName, IsResultBox, [this](QWidget* Box) { ResultBoxSession(Box); });
        }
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
            if (const std::optional<int> To = ScrollTo(P, Channel(FModel.Positions, Channel3))) {
                Note(QStringLiteral("-> %1").arg(*To));
                Channel(FModel.Positions, Channel3) = *To;
                // OnChange: the preview follows the tracks, also when the
                // thumb was already at the end.
                FModel.Preview = ColourOf(FModel.Positions);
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
        FModel.Positions = TracksOf(S.Colour);
        FModel.Preview = S.Colour;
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
        Channel(FModel.Positions, Index) = To;
        FModel.Preview = ColourOf(FModel.Positions);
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
        Channel(FModel.Positions, Index) = To;
        FModel.Preview = ColourOf(FModel.Positions);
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
        Channel(FModel.Positions, Index) = To;
        FModel.Preview = ColourOf(FModel.Positions);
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
        FGuard.Expect(ChooserName, IsChooser, [this, Before, &Chosen, &CustomAtEnd](QWidget* Chooser) {
            ChooserSession(Chooser, Before, Chosen, CustomAtEnd);
        });
        Start();
        if (Failed())
            return;
        QVERIFY2(!FGuard.Pending(), "the chooser did not run");
        if (Chosen) {
            FModel.Preview = *Chosen;
            FModel.Custom = CustomAtEnd;
        }
        // Confirmed or not, the tracks follow the preview.
        FModel.Positions = TracksOf(FModel.Preview);
        Note(QStringLiteral("=> tracks %1, preview %2").arg(Show(FModel.Positions), Hex(FModel.Preview)));
        QVERIFY(testing::WaitActive(GetColorForm));
        QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(FocusBefore));
        for (int I = 0; I < TColorDialog::CustomColorCount; ++I)
            QCOMPARE(Hex(GetColorForm->ColorDialog1->CustomColor(I)), Hex(FModel.Custom[std::size_t(I)]));
    }

    static QLineEdit* HtmlField(QWidget* Chooser)
    {
        for (QLineEdit* Edit : Chooser->findChildren<QLineEdit*>())
            if (!qobject_cast<QAbstractSpinBox*>(Edit->parentWidget()) && Edit->isVisible())
                return Edit;
        return nullptr;
    }

    static QAbstractSpinBox* ChannelField(QWidget* Chooser, const QString& Label)
    {
        for (QLabel* L : Chooser->findChildren<QLabel*>())
            if (L->text().remove(QLatin1Char('&')).startsWith(Label))
                return qobject_cast<QAbstractSpinBox*>(L->buddy());
        return nullptr;
    }

    void TypeIntoHtmlField(QWidget* Chooser, TColor& Current)
    {
        const TColor Typed = Rgb(Below(256), Below(256), Below(256));
        const QString Name = AsQColor(Typed).name();
        const QString Cased = Chance(50) ? Name.toUpper() : Name;
        Log(QStringLiteral("chooser"), QStringLiteral("types %1 into the HTML field").arg(Cased));
        QLineEdit* Field = HtmlField(Chooser);
        QVERIFY(Field);
        QTest::mouseClick(Field, Qt::LeftButton);
        QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Field, Cased);
        Current = Typed;
    }

    void TypeIntoChannelField(QWidget* Chooser, TColor& Current)
    {
        static const char* const Names[] = { "Red", "Green", "Blue" };
        const int Which = Below(3);
        const int Value = Below(256);
        Log(QStringLiteral("chooser"), QStringLiteral("types %1 as %2").arg(Value).arg(Names[Which]));
        QAbstractSpinBox* Field = ChannelField(Chooser, QLatin1String(Names[Which]));
        QVERIFY(Field);
        QTest::mouseClick(Field, Qt::LeftButton);
        QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Field, QString::number(Value));
        const int Shift = 8 * Which;
        Current = (Current & ~(0xFFu << Shift)) | static_cast<TColor>(Value) << Shift;
    }

    void AddToCustomColours(QWidget* Chooser, TColor& Current)
    {
        const TColor Added = Rgb(Below(256), Below(256), Below(256));
        Log(QStringLiteral("chooser"), QStringLiteral("adds %1 to the custom colours").arg(Hex(Added)));
        AddCustomColor(Chooser, AsQColor(Added));
        Current = Added;
    }

    void BlockedClickOnSwatch(QWidget* Chooser, TColor&)
    {
        const Swatch& S = Palette[std::size_t(Below(int(Palette.size())))];
        Log(QStringLiteral("chooser"), QStringLiteral("click on the dialog's %1 (blocked)").arg(S.Name));
        SystemClick(GetColorForm->findChild<TPanel*>(QLatin1String(S.Name)));
        QVERIFY(testing::WaitActive(Chooser));
    }

    static void EnterInHtmlField(QWidget* Chooser)
    {
        QLineEdit* Field = HtmlField(Chooser);
        QVERIFY(Field);
        QTest::mouseClick(Field, Qt::LeftButton);
        QTest::keyClick(Field, Qt::Key_Return);
    }
    static void EscInChooser(QWidget*) { KeyToFocus({ Qt::Key_Escape, Qt::NoModifier }); }
    static void CloseBoxOfChooser(QWidget* Chooser) { Chooser->windowHandle()->close(); }

    void ChooserSession(QWidget* Chooser, TColor Start, std::optional<TColor>& Chosen,
        std::array<TColor, TColorDialog::CustomColorCount>& CustomAtEnd)
    {
        QVERIFY(testing::WaitActive(Chooser));
        QColorDialog* Dialog = AsChooser(Chooser);
        // It starts on the preview (as plain red, green and blue) and shows
        // the custom colours kept from confirmed runs.
        TColor Current = Start & 0xFFFFFFu;
        QCOMPARE(Hex(FromQColor(Dialog->currentColor())), Hex(Current));
        for (int I = 0; I < TColorDialog::CustomColorCount; ++I)
            QCOMPARE(Hex(FromQColor(QColorDialog::customColor(I))), Hex(FModel.Custom[std::size_t(I)]));
        QCOMPARE(VisibleWindows(), WindowsOf({ Form1, GetColorForm, Chooser }));
        const int Actions = Between(0, 3);
        for (int A = 0; A < Actions && BudgetLeft() && !Failed(); ++A) {
            (this->*Pick(ChooserActions).Run)(Chooser, Current);
            if (Failed())
                return;
            QCOMPARE(Hex(FromQColor(Dialog->currentColor())), Hex(Current));
            CheckTracks();
            if (Failed())
                return;
            QCOMPARE(Hex(GetColorForm->ColorPanel->Color()), Hex(FModel.Preview));
            QCOMPARE(QApplication::activeModalWidget(), Chooser);
        }
        if (Failed())
            return;
        const ChooserEnding& End = BudgetLeft() ? Pick(ChooserEndings) : ChooserCancel;
        Log(QStringLiteral("chooser"), QStringLiteral("ends by %1").arg(QLatin1String(End.Name)));
        if (End.Confirms) {
            Chosen = Current;
            for (int I = 0; I < TColorDialog::CustomColorCount; ++I)
                CustomAtEnd[std::size_t(I)] = FromQColor(QColorDialog::customColor(I));
        }
        End.Run(Chooser);
        QVERIFY2(!Chooser->isVisible(), "the chooser did not close");
    }

    // --- the result box ------------------------------------------------------------

    void ResultBoxSession(QWidget* Box)
    {
        ++FResultBoxes;
        QVERIFY(testing::WaitActive(Box));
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
        InstallCrashReport();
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

        FGuard.Where = [] { return QStringLiteral("(step %1)").arg(StepLog.size()); };
        FForms.Create();
        if (Failed())
            return;
        FGuard.Exempt(Form1);
        FModel.Custom.fill(clWhite);
        // Tracks away from 0 before the first use, so that the reset of the
        // first Get Color (ResetColor set by the first activation) shows.
        FModel.Positions = { Between(1, TrackMax), Between(0, TrackMax), Between(0, TrackMax) };
        testing::SetTracks(FModel.Positions);
        Log(QStringLiteral("start"),
            QStringLiteral("tracks at %1 before the first use").arg(Show(FModel.Positions)));
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->GetColorBtn));
        FMainPlace = Form1->pos();
        FMainSize = Form1->size();
    }

    void cleanupTestCase() { FForms.Destroy(); }

    void RandomUseKeepsEveryRule()
    {
        CheckIdle();
        while (BudgetLeft() && !Failed())
            MainStep();
        if (Failed()) {
            DumpSteps();
            std::fprintf(stderr, "seed %llu: repeat with TINTBOX_SEED=%llu TINTBOX_STEPS=%zu\n", FSeed, FSeed,
                StepLog.size());
            FGuard.DropPending();
            testing::TakeLeakedWindows();
            return;
        }
        if (qEnvironmentVariableIsSet("TINTBOX_PRINT_STEPS"))
            DumpSteps();
        std::printf("%zu steps, seed %llu\n", StepLog.size(), FSeed);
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
