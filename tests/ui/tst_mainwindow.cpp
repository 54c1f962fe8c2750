// SPDX-License-Identifier: MIT
// The main tool window driven as a user drives it: Get Color from the
// button and the menu, the result box, "Retain color setting", "Always on
// top", and the window's own make-up.

#include "common/forms.h"
#include "common/input.h"
#include "common/modal.h"
#include "common/tracks.h"
#include "platform/bitbtn.h"
#include "platform/events.h"
#include "platform/querybox.h"
#include "platform/trackbar.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <optional>

namespace {

const QString ResultBoxName = QStringLiteral("InputQueryBox");

using lightcolor::Positions;
using testing::SetTracks;
using testing::TracksNow;

// How a Get Color is started.
enum class Start { ButtonClick, ButtonSpace, ButtonEnter, MenuItem, MenuKeys };
// How the dialog is closed.
enum class DialogEnd { OkClick, EnterOnTrack, CancelClick, Esc, CloseBox };
// How the result box is closed.
enum class BoxEnd { Ok, Enter, Cancel, Esc, CloseBox };

bool Confirms(DialogEnd End)
{
    return End == DialogEnd::OkClick || End == DialogEnd::EnterOnTrack;
}

void StartGetColor(Start How)
{
    switch (How) {
    case Start::ButtonClick:
        QTest::mouseClick(Form1->GetColorBtn, Qt::LeftButton);
        break;
    case Start::ButtonSpace:
        QTest::keyClick(Form1->GetColorBtn, Qt::Key_Space);
        break;
    case Start::ButtonEnter:
        QTest::keyClick(Form1->GetColorBtn, Qt::Key_Return);
        break;
    case Start::MenuItem:
        Form1->GetColor1->trigger();
        break;
    case Start::MenuKeys:
        // Alt+E opens "&Edit"; the menu then takes G for "&Get Color". The
        // keys go to the active window: the offscreen platform has no window
        // manager to give the focus back after a box, so the user's click
        // into the window is done here.
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), Form1->File1);
        QTest::keyClick(Form1->File1, Qt::Key_G);
        break;
    }
}

void EndDialog(DialogEnd End)
{
    switch (End) {
    case DialogEnd::OkClick:
        QTest::mouseClick(GetColorForm->BitBtn2, Qt::LeftButton);
        break;
    case DialogEnd::EnterOnTrack:
        GetColorForm->tGreen->setFocus();
        QTest::keyClick(GetColorForm->tGreen, Qt::Key_Return);
        break;
    case DialogEnd::CancelClick:
        QTest::mouseClick(GetColorForm->BitBtn1, Qt::LeftButton);
        break;
    case DialogEnd::Esc: {
        QWidget* Focus = GetColorForm->focusWidget();
        QTest::keyClick(Focus != nullptr ? Focus : GetColorForm, Qt::Key_Escape);
        break;
    }
    case DialogEnd::CloseBox:
        GetColorForm->windowHandle()->close();
        break;
    }
}

// What one Get Color showed.
struct Use {
    bool DialogShown = false;
    Positions AtOpen { -1, -1, -1 };
    int ResultBoxes = 0;
    QString BoxText;
    QString BoxSelection;
    bool BoxEditFocused = false;
    // The windows that the dialog and the result box were transients of.
    QWindow* DialogOwner = nullptr;
    QWindow* BoxOwner = nullptr;
};

// One Get Color: started as How; in the dialog the tracks are read, then
// set to Set (if given), and the dialog is closed as End; a result box, if
// one comes, is read, typed into when Edit is given, and closed as Box.
// Every result box that shows up is counted, so one that should not come
// is seen too.
Use GetColor(
    Start How, std::optional<Positions> Set, DialogEnd End, BoxEnd Box = BoxEnd::Ok, const QString& Edit = {})
{
    Use U;
    const auto InDialog = [&](QWidget*) {
        U.DialogShown = true;
        U.AtOpen = TracksNow();
        U.DialogOwner = GetColorForm->windowHandle()->transientParent();
        if (Set)
            SetTracks(*Set);
        EndDialog(End);
    };
    const auto InResultBox = [&](QWidget* Window) {
        ++U.ResultBoxes;
        U.BoxOwner = Window->windowHandle()->transientParent();
        auto* Field = Window->findChild<QLineEdit*>(QStringLiteral("Edit"));
        QVERIFY(Field != nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), Field);
        U.BoxEditFocused = Field->hasFocus();
        U.BoxText = Field->text();
        U.BoxSelection = Field->selectedText();
        if (!Edit.isEmpty())
            QTest::keyClicks(Field, Edit);
        switch (Box) {
        case BoxEnd::Ok:
            QTest::mouseClick(Window->findChild<QWidget*>(QStringLiteral("OkButton")), Qt::LeftButton);
            break;
        case BoxEnd::Enter:
            QTest::keyClick(Field, Qt::Key_Return);
            break;
        case BoxEnd::Cancel:
            QTest::mouseClick(Window->findChild<QWidget*>(QStringLiteral("CancelButton")), Qt::LeftButton);
            break;
        case BoxEnd::Esc:
            QTest::keyClick(Field, Qt::Key_Escape);
            break;
        case BoxEnd::CloseBox:
            Window->windowHandle()->close();
            break;
        }
    };
    testing::RunModal([How] { StartGetColor(How); },
        { { GetColorForm, InDialog }, { ResultBoxName, InResultBox, testing::MayCome } });
    return U;
}

// Whether the next Get Color puts the tracks back to full intensity: one
// from tracks away from 0, cancelled; the tracks are put back after it.
bool NextGetColorResets()
{
    const Positions Before = TracksNow();
    SetTracks({ 7, 7, 7 });
    const Use U = GetColor(Start::MenuItem, std::nullopt, DialogEnd::Esc);
    SetTracks(Before);
    return U.AtOpen == Positions { 0, 0, 0 };
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    testing::ProgramForms FForms;

    // The window's state that no Get Color, option toggle or closing of a
    // box may change (besides what the user changes on purpose).
    struct Outside {
        QRect Frame;
        QSize Size;
        QWindow* Native;
        bool MenuBarShown;
        QWidget* Focus;
        friend bool operator==(const Outside&, const Outside&) = default;
    };
    static Outside OutsideNow()
    {
        return { Form1->frameGeometry(), Form1->size(), Form1->windowHandle(),
            Form1->menuBar() == Form1->MainMenu1 && Form1->MainMenu1->isVisible(), Form1->focusWidget() };
    }

private slots:
    void init()
    {
        FForms.Create();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTRY_COMPARE(QApplication::focusWidget(), Form1->GetColorBtn);
    }

    void cleanup()
    {
        const QStringList Leaked = testing::TakeLeakedWindows({ Form1 });
        FForms.Destroy();
        QVERIFY2(Leaked.isEmpty(), qPrintable(Leaked.join(QStringLiteral(", "))));
    }

    void IsTheDesignedToolWindow()
    {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Tintbox 1.1"));
        QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
        QCOMPARE(Form1->BorderStyle(), TForm::bsToolWindow);
        QCOMPARE(Form1->FormStyle(), fsNormal);
        // Its top-left corner at (346, 128), not scaled.
        QCOMPARE(Form1->frameGeometry().topLeft(), QPoint(346, 128));
        // Client area 112 x 35 at 120 pixels per inch, below the menu bar.
        const QWidget* Client = Form1->centralWidget();
        QCOMPARE(Client->size(), QSize(Form1->Scaled(112), Form1->Scaled(35)));
        QCOMPARE(Client->y(), Form1->MainMenu1->height());
        QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
        const Qt::WindowFlags Flags = Form1->windowFlags();
        QVERIFY(Flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!Flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!Flags.testFlag(Qt::WindowMaximizeButtonHint));
        // The icon: one 32 x 32 image, no transparent pixel, black, white,
        // red, green and blue in it.
        const QList<QSize> Sizes = Form1->windowIcon().availableSizes();
        QCOMPARE(Sizes, QList<QSize> { QSize(32, 32) });
        const QImage Icon = Form1->windowIcon().pixmap(32, 32).toImage();
        QSet<QRgb> Colours;
        for (int Y = 0; Y < 32; ++Y)
            for (int X = 0; X < 32; ++X) {
                QCOMPARE(qAlpha(Icon.pixel(X, Y)), 255);
                Colours.insert(Icon.pixel(X, Y) | 0xFF000000u);
            }
        QCOMPARE(Colours, (QSet<QRgb> { 0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu }));
        QCOMPARE(Icon.pixel(0, 0) | 0xFF000000u, 0xFFFFFFFFu);
    }

    void ButtonIsTheCaptionlessBulb()
    {
        TBitBtn* Button = Form1->GetColorBtn;
        QCOMPARE(Button->Caption(), QString());
        QCOMPARE(Button->NumGlyphs(), 2);
        QCOMPARE(Button->Glyph().size(), QSize(32, 16));
        // Olive surround, the colour of the bottom-left pixel.
        QCOMPARE(Button->Glyph().pixel(0, 15) & 0xFFFFFFu, 0x808000u);
        QCOMPARE(Button->ModalResult(), mrNone);
        QCOMPARE(Button->geometry(),
            QRect(Form1->Scaled(4), Form1->Scaled(4), Form1->Scaled(101), Form1->Scaled(29)));
        // The glyph alone, centred.
        const QRect Glyph = Button->GlyphRect();
        QCOMPARE(Glyph.size(), QSize(16, 16));
        QVERIFY(qAbs(Glyph.center().x() - Button->rect().center().x()) <= 1);
        QVERIFY(qAbs(Glyph.center().y() - Button->rect().center().y()) <= 1);
        // Yellow rays while enabled, none while disabled (grey and white).
        const auto HasYellow = [](const QImage& Image) {
            for (int Y = 0; Y < Image.height(); ++Y)
                for (int X = 0; X < Image.width(); ++X)
                    if ((Image.pixel(X, Y) & 0xFFFFFFu) == 0xFFFF00u && qAlpha(Image.pixel(X, Y)) == 255)
                        return true;
            return false;
        };
        QVERIFY(HasYellow(Button->ShownGlyph()));
        Button->setEnabled(false);
        QVERIFY(!HasYellow(Button->ShownGlyph()));
        Button->setEnabled(true);
        // The only control that takes the focus.
        Button->setFocus();
        QCOMPARE(QApplication::focusWidget(), Button);
        QTest::keyClick(Form1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Button);
    }

    void MenuIsAsDesigned()
    {
        QCOMPARE(Form1->menuBar(), Form1->MainMenu1);
        QCOMPARE(Form1->MainMenu1->actions(), QList<QAction*> { Form1->File1->menuAction() });
        QCOMPARE(Form1->File1->title(), QStringLiteral("&Edit"));
        const QList<QAction*> Items { Form1->GetColor1, Form1->Retaincolorsetting1, Form1->N1,
            Form1->Stayontop1 };
        QCOMPARE(Form1->File1->actions(), Items);
        QCOMPARE(Form1->GetColor1->text(), QStringLiteral("&Get Color"));
        QCOMPARE(Form1->Retaincolorsetting1->text(), QStringLiteral("Retain color setting"));
        QVERIFY(Form1->N1->isSeparator());
        QCOMPARE(Form1->Stayontop1->text(), QStringLiteral("&Always on top"));
        QVERIFY(!Form1->GetColor1->isCheckable());
        QVERIFY(Form1->Retaincolorsetting1->isCheckable());
        QVERIFY(Form1->Stayontop1->isCheckable());
        for (QAction* Item : Items) {
            QVERIFY(!Item->isChecked());
            QVERIFY(Item->isEnabled());
            QVERIFY(Item->isVisible());
            QVERIFY(Item->shortcut().isEmpty());
            QVERIFY(Item->actionGroup() == nullptr);
        }
        // The system's menu font, not the form's.
        const QFontInfo Bar(Form1->MainMenu1->font());
        const QFontInfo System(QApplication::font("QMenuBar"));
        QCOMPARE(Bar.family(), System.family());
        QCOMPARE(Bar.pixelSize(), System.pixelSize());
        QVERIFY(Bar.pixelSize() != QFontInfo(Form1->font()).pixelSize());
    }

    // The dialog and the result box are no transients of the main window,
    // while they run or after, so that the main window kept on top stays
    // above them: on Windows the application window owns them all, as the
    // Wine run reads (tests/e2e/launch_wine.py), and a transient parent would
    // make Qt give them the main window as their owner.
    void DialogAndResultBoxAreNoTransientsOfTheMainWindow()
    {
        const Use U = GetColor(Start::ButtonClick, std::nullopt, DialogEnd::OkClick);
        QCOMPARE(U.ResultBoxes, 1);
        QCOMPARE(U.DialogOwner, nullptr);
        QCOMPARE(U.BoxOwner, nullptr);
        const QWindow* Hidden = GetColorForm->windowHandle();
        QVERIFY(Hidden == nullptr || Hidden->transientParent() == nullptr);
    }

    void FirstGetColorOpensAtFullIntensity_data()
    {
        QTest::addColumn<int>("How");
        QTest::addColumn<bool>("Activated");
        QTest::newRow("button") << int(Start::ButtonClick) << true;
        QTest::newRow("menu item") << int(Start::MenuItem) << true;
        // No window manager activated the window, or the command came
        // through accessibility before it was ever active.
        QTest::newRow("menu item, window never active") << int(Start::MenuItem) << false;
    }
    void FirstGetColorOpensAtFullIntensity()
    {
        QFETCH(int, How);
        QFETCH(bool, Activated);
        if (!Activated) {
            FForms.Destroy();
            FForms.Create();
        }
        // Even when the tracks stand elsewhere before the first use.
        SetTracks({ 5, 15, 19 });
        const Use U = GetColor(Start(How), std::nullopt, DialogEnd::OkClick);
        QVERIFY(U.DialogShown);
        QCOMPARE(U.AtOpen, (Positions { 0, 0, 0 }));
        QCOMPARE(U.ResultBoxes, 1);
        QCOMPARE(U.BoxText, QStringLiteral("1.000000 1.000000 1.000000"));
    }

    void EveryWayToGetColorDoesTheSame_data()
    {
        QTest::addColumn<int>("How");
        QTest::newRow("button click") << int(Start::ButtonClick);
        QTest::newRow("Space on the button") << int(Start::ButtonSpace);
        QTest::newRow("Enter on the button") << int(Start::ButtonEnter);
        QTest::newRow("menu item Get Color") << int(Start::MenuItem);
        QTest::newRow("Alt+E then G") << int(Start::MenuKeys);
    }
    void EveryWayToGetColorDoesTheSame()
    {
        QFETCH(int, How);
        // A confirmed colour, then a second use: reset, and the string of
        // the tracks in the box.
        Use U = GetColor(Start(How), Positions { 10, 0, 20 }, DialogEnd::OkClick);
        QVERIFY(U.DialogShown);
        QCOMPARE(U.AtOpen, (Positions { 0, 0, 0 }));
        QCOMPARE(U.ResultBoxes, 1);
        QCOMPARE(U.BoxText, QStringLiteral("0.500000 1.000000 0.000000"));
        U = GetColor(Start(How), Positions { 5, 15, 19 }, DialogEnd::CancelClick);
        QVERIFY(U.DialogShown);
        QCOMPARE(U.AtOpen, (Positions { 0, 0, 0 }));
        QCOMPARE(U.ResultBoxes, 0);
        QVERIFY(NextGetColorResets());
        QCOMPARE(Form1->focusWidget(), Form1->GetColorBtn);
    }

    void WithoutRetainEveryGetColorResets_data()
    {
        QTest::addColumn<int>("End");
        QTest::newRow("OK") << int(DialogEnd::OkClick);
        QTest::newRow("Enter on a track") << int(DialogEnd::EnterOnTrack);
        QTest::newRow("Cancel") << int(DialogEnd::CancelClick);
        QTest::newRow("Esc") << int(DialogEnd::Esc);
        QTest::newRow("close box") << int(DialogEnd::CloseBox);
    }
    void WithoutRetainEveryGetColorResets()
    {
        QFETCH(int, End);
        const Positions Picks[] = { { 10, 0, 20 }, { 5, 15, 19 }, { 1, 4, 10 } };
        for (const Positions& Pick : Picks) {
            const Use U = GetColor(Start::ButtonClick, Pick, DialogEnd(End));
            QVERIFY(U.DialogShown);
            QCOMPARE(U.AtOpen, (Positions { 0, 0, 0 }));
            QCOMPARE(U.ResultBoxes, Confirms(DialogEnd(End)) ? 1 : 0);
            QCOMPARE(TracksNow(), Pick);
            QVERIFY(NextGetColorResets());
            QVERIFY(!Form1->Retaincolorsetting1->isChecked());
        }
    }

    // A Get Color that reaches the handler while the dialog runs (past the
    // disabled main window, as a queued call could) is refused before it
    // changes anything: the error is shown, the tracks keep the user's
    // moves, and the selection that runs goes on to its result box.
    void GetColorWhileTheDialogRunsIsRefusedAndChangesNothing()
    {
        QString Error;
        Positions Inside {};
        QString BoxText;
        testing::RunModal([] { StartGetColor(Start::ButtonClick); },
            { { GetColorForm,
                  [&](QWidget*) {
                      SetTracks({ 5, 10, 20 });
                      testing::RunModal(
                          [] { RaiseEvent([] { Form1->GetColorBtnClick(Form1->GetColorBtn); }); },
                          "ExceptionBox",
                          [&](QWidget* Box) {
                              Error = qobject_cast<QMessageBox*>(Box)->text();
                              qobject_cast<QMessageBox*>(Box)->accept();
                          });
                      Inside = TracksNow();
                      QTest::mouseClick(GetColorForm->BitBtn2, Qt::LeftButton);
                  } },
                { ResultBoxName, [&](QWidget* Box) {
                     BoxText = Box->findChild<QLineEdit*>(QStringLiteral("Edit"))->text();
                     qobject_cast<QDialog*>(Box)->reject();
                 } } });
        QCOMPARE(Error, QStringLiteral("Cannot show a window modally while it is showing"));
        QCOMPARE(Inside, (Positions { 5, 10, 20 }));
        QCOMPARE(BoxText, QStringLiteral("0.750000 0.500000 0.000000"));
    }

    void CancellingTheDialogShowsNoResultBox_data()
    {
        QTest::addColumn<int>("End");
        QTest::newRow("Cancel") << int(DialogEnd::CancelClick);
        QTest::newRow("Esc") << int(DialogEnd::Esc);
        QTest::newRow("close box") << int(DialogEnd::CloseBox);
    }
    void CancellingTheDialogShowsNoResultBox()
    {
        QFETCH(int, End);
        const Use U = GetColor(Start::ButtonClick, Positions { 3, 3, 3 }, DialogEnd(End));
        QVERIFY(U.DialogShown);
        QCOMPARE(U.ResultBoxes, 0);
        QVERIFY(Form1->isVisible());
        QVERIFY(!GetColorForm->isVisible());
    }

    void WithRetainTheDialogOpensAsLastLeft_data()
    {
        QTest::addColumn<int>("End");
        QTest::newRow("last use OK") << int(DialogEnd::OkClick);
        QTest::newRow("last use Cancel") << int(DialogEnd::CancelClick);
        QTest::newRow("last use Esc") << int(DialogEnd::Esc);
    }
    void WithRetainTheDialogOpensAsLastLeft()
    {
        QFETCH(int, End);
        Form1->Retaincolorsetting1->trigger();
        QVERIFY(Form1->Retaincolorsetting1->isChecked());
        QVERIFY(!NextGetColorResets());
        // The very first use with Retain checked opens where the tracks are.
        SetTracks({ 2, 2, 2 });
        Use U = GetColor(Start::ButtonClick, Positions { 10, 0, 20 }, DialogEnd(End));
        QCOMPARE(U.AtOpen, (Positions { 2, 2, 2 }));
        U = GetColor(Start::MenuItem, Positions { 5, 15, 19 }, DialogEnd::OkClick);
        QCOMPARE(U.AtOpen, (Positions { 10, 0, 20 }));
        QCOMPARE(U.BoxText, QStringLiteral("0.750000 0.250000 0.050000"));
        U = GetColor(Start::ButtonClick, std::nullopt, DialogEnd(End));
        QCOMPARE(U.AtOpen, (Positions { 5, 15, 19 }));
        // Unchecking makes the next one reset again.
        Form1->Retaincolorsetting1->trigger();
        QVERIFY(!Form1->Retaincolorsetting1->isChecked());
        QVERIFY(NextGetColorResets());
        U = GetColor(Start::ButtonClick, std::nullopt, DialogEnd::CancelClick);
        QCOMPARE(U.AtOpen, (Positions { 0, 0, 0 }));
    }

    void ResultBoxShowsTheStringSelectedAndDropsEdits_data()
    {
        QTest::addColumn<int>("Box");
        QTest::newRow("OK") << int(BoxEnd::Ok);
        QTest::newRow("Enter") << int(BoxEnd::Enter);
        QTest::newRow("Cancel") << int(BoxEnd::Cancel);
        QTest::newRow("Esc") << int(BoxEnd::Esc);
        QTest::newRow("close box") << int(BoxEnd::CloseBox);
    }
    void ResultBoxShowsTheStringSelectedAndDropsEdits()
    {
        QFETCH(int, Box);
        Form1->Retaincolorsetting1->trigger();
        Use U = GetColor(Start::ButtonClick, Positions { 10, 0, 20 }, DialogEnd::OkClick, BoxEnd(Box),
            QStringLiteral("typed over"));
        const QString Expected = QStringLiteral("0.500000 1.000000 0.000000");
        QCOMPARE(U.ResultBoxes, 1);
        QCOMPARE(U.BoxText, Expected);
        QCOMPARE(U.BoxSelection, Expected);
        QVERIFY(U.BoxEditFocused);
        // The edit changed nothing: the next box shows a fresh string of
        // the same tracks.
        U = GetColor(Start::ButtonClick, std::nullopt, DialogEnd::OkClick, BoxEnd::Ok);
        QCOMPARE(U.AtOpen, (Positions { 10, 0, 20 }));
        QCOMPARE(U.BoxText, Expected);
        QCOMPARE(U.BoxSelection, Expected);
        QVERIFY(Form1->Retaincolorsetting1->isChecked());
        QVERIFY(!NextGetColorResets());
    }

    void CopyFromTheResultBoxTakesTheString()
    {
        QGuiApplication::clipboard()->clear();
        const auto InDialog = [](QWidget*) {
            SetTracks({ 5, 15, 19 });
            QTest::keyClick(GetColorForm->BitBtn2, Qt::Key_Space);
        };
        const auto InResultBox = [](QWidget* Box) {
            QTRY_VERIFY(
                QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == Box);
            testing::Key(Qt::Key_C, Qt::ControlModifier);
            testing::Key(Qt::Key_Escape);
        };
        testing::RunModal([] { QTest::mouseClick(Form1->GetColorBtn, Qt::LeftButton); },
            { { GetColorForm, InDialog }, { ResultBoxName, InResultBox } });
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.750000 0.250000 0.050000"));
    }

    // Native Wayland has no way to keep a window on top: there the item is
    // disabled and says why; where the window system keeps it, it works.
    void AlwaysOnTopIsDisabledWithItsReasonWhereNothingKeepsAWindowOnTop_data()
    {
        QTest::addColumn<QString>("Platform");
        QTest::addColumn<bool>("Works");
        QTest::newRow("X11") << QStringLiteral("xcb") << true;
        QTest::newRow("Windows") << QStringLiteral("windows") << true;
        QTest::newRow("native Wayland") << QStringLiteral("wayland") << false;
        QTest::newRow("native Wayland with EGL") << QStringLiteral("wayland-egl") << false;
    }
    void AlwaysOnTopIsDisabledWithItsReasonWhereNothingKeepsAWindowOnTop()
    {
        QFETCH(QString, Platform);
        QFETCH(bool, Works);
        Form1->FitStayOnTop(Platform);
        QCOMPARE(Form1->Stayontop1->isEnabled(), Works);
        QCOMPARE(Form1->Stayontop1->toolTip().contains(QStringLiteral("window menu")), !Works);
        QCOMPARE(Form1->File1->toolTipsVisible(), !Works);
        // Alt+E, A: the item's keys choose it only where it works.
        QTest::keyClick(Form1, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), Form1->File1);
        QTest::keyClick(Form1->File1, Qt::Key_A);
        if (QApplication::activePopupWidget())
            QTest::keyClick(Form1->File1, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(Form1->Stayontop1->isChecked(), Works);
        QCOMPARE(Form1->FormStyle(), Works ? fsStayOnTop : fsNormal);
        QCOMPARE(Form1->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), Works);
    }

    void OptionsAndPlaceSurviveTogglesAndBoxes_data()
    {
        QTest::addColumn<bool>("Retain");
        QTest::addColumn<int>("Toggles");
        for (const bool Retain : { false, true })
            for (const int Toggles : { 1, 2, 7 })
                QTest::addRow("retain %s %d toggles", Retain ? "on" : "off", Toggles) << Retain << Toggles;
    }
    void OptionsAndPlaceSurviveTogglesAndBoxes()
    {
        QFETCH(bool, Retain);
        QFETCH(int, Toggles);
        if (Retain)
            Form1->Retaincolorsetting1->trigger();
        const bool ResetBefore = NextGetColorResets();
        QCOMPARE(ResetBefore, !Retain);
        const Outside Before = OutsideNow();
        QCOMPARE(Before.Focus, Form1->GetColorBtn);
        for (int I = 1; I <= Toggles; ++I) {
            Form1->Stayontop1->trigger();
            const bool OnTop = I % 2 == 1;
            QCOMPARE(Form1->Stayontop1->isChecked(), OnTop);
            QCOMPARE(Form1->FormStyle(), OnTop ? fsStayOnTop : fsNormal);
            QCOMPARE(Form1->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), OnTop);
            QCOMPARE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint), OnTop);
            QVERIFY(Form1->isVisible());
            QCOMPARE(OutsideNow(), Before);
            QCOMPARE(Form1->Retaincolorsetting1->isChecked(), Retain);
            QCOMPARE(NextGetColorResets(), ResetBefore);
            // A dialog closed either way and a result box in between.
            GetColor(Start::ButtonClick, Positions { I % 21, 0, 0 },
                I % 2 ? DialogEnd::OkClick : DialogEnd::Esc, BoxEnd::CloseBox);
            QCOMPARE(OutsideNow(), Before);
            QCOMPARE(Form1->Retaincolorsetting1->isChecked(), Retain);
            QCOMPARE(NextGetColorResets(), ResetBefore);
            QCOMPARE(Form1->Stayontop1->isChecked(), OnTop);
        }
        // The dialogs stay ordinary windows: not on top, not transients.
        QVERIFY(!GetColorForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(GetColorForm->parentWidget() == nullptr);
    }

    void RetainCheckedBeforeTheFirstActivationHolds()
    {
        // A window never shown yet: the option is checked (through
        // accessibility, say) before the window is first activated.
        FForms.Destroy();
        FForms.Create();
        Form1->Retaincolorsetting1->trigger();
        QVERIFY(!NextGetColorResets());
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QVERIFY(!NextGetColorResets());
        QVERIFY(Form1->Retaincolorsetting1->isChecked());
    }

    void NoActivationChangesWhetherGetColorResets()
    {
        Form1->Retaincolorsetting1->trigger();
        QVERIFY(!NextGetColorResets());
        // Another application's window takes the focus and gives it back.
        QWidget Other;
        Other.resize(50, 50);
        Other.show();
        Other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Other));
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Other.hide();
        // Hidden and shown again (minimize and restore do the same).
        Form1->hide();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QVERIFY(!NextGetColorResets());
        QVERIFY(Form1->Retaincolorsetting1->isChecked());
    }
};

TINTBOX_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
