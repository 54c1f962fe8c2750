// SPDX-License-Identifier: MIT
// The application object: forms created in order with the first as the main
// window, the event loop ended by closing the main window (a tool window
// too) and by nothing else, exceptions from handlers shown while the loop
// goes on, and the other windows disabled while any modal window runs (the
// application window of Windows too), and who owns a window on Windows.

#include "common/chooser.h"
#include "common/modal.h"
#include "platform/application.h"
#include "platform/appwindow.h"
#include "platform/bitbtn.h"
#include "platform/colordialog.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "platform/modal.h"
#include "platform/panel.h"
#include "platform/querybox.h"
#include "platform/trackbar.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

class ToolForm;

namespace {

// What the handlers of the main form throw.
enum class Thrown { StdException, Other };
Thrown Throws = Thrown::StdException;
int HandlerRuns = 0;

[[noreturn]] void Fail()
{
    ++HandlerRuns;
    if (Throws == Thrown::StdException)
        throw std::runtime_error("Track position out of range");
    throw 42;
}

class PlainForm;

// The forms of a run, as the program's entry creates them; each form clears
// its global as it goes, as the program's units do.
ToolForm* MainOne = nullptr;
PlainForm* SecondOne = nullptr;

template <class T> void ClearGlobal(T*& Global, const QWidget* Form)
{
    if (Global == Form)
        Global = nullptr;
}

} // namespace

// A small tool window, as the program's main window is one, with one of
// each platform component that raises a handler. Every handler throws.
class ToolForm : public QWidget {
    Q_OBJECT

public:
    ~ToolForm() override { ClearGlobal(MainOne, this); }

    explicit ToolForm(QWidget* Parent)
        : QWidget(Parent, Qt::Tool)
    {
        setObjectName(QStringLiteral("ToolForm"));
        Menu = new TMainMenu(this);
        File = new QMenu(QStringLiteral("&Edit"), Menu);
        Menu->addMenu(File);
        Item = new QAction(QStringLiteral("&Get Color"), this);
        Item->setProperty("OnClick", QByteArray("FailClick"));
        File->addAction(Item);
        Button = new TBitBtn(this);
        Button->setObjectName(QStringLiteral("Throw"));
        Button->setText(QStringLiteral("Throw"));
        Button->setGeometry(4, 30, 60, 24);
        Track = new TTrackBar(this);
        Track->SetMax(20);
        Track->setGeometry(4, 60, 120, 30);
        Swatch = new TPanel(this);
        Swatch->setGeometry(70, 30, 24, 24);
        Swatch->SetSwatch(true);
        connect(Button, &TBitBtn::OnClick, this, &ToolForm::FailClick);
        connect(Track, &TTrackBar::OnChange, this, &ToolForm::FailClick);
        connect(Swatch, &TPanel::OnClick, this, &ToolForm::FailClick);
        resize(130, 100);
    }

    TMainMenu* Menu = nullptr;
    QMenu* File = nullptr;
    QAction* Item = nullptr;
    TBitBtn* Button = nullptr;
    TTrackBar* Track = nullptr;
    TPanel* Swatch = nullptr;

public slots:
    void FailClick(QObject* /*Sender*/) { Fail(); }
};

Q_DECLARE_METATYPE(std::function<void(ToolForm*)>)
// A modal run of one kind, given the main window and what to do inside it.
using Inside = std::function<void()>;
using ModalKind = std::function<void(ToolForm*, const Inside&)>;
Q_DECLARE_METATYPE(ModalKind)
Q_DECLARE_METATYPE(Thrown)
using WindowMaker = std::function<QWidget*()>;
Q_DECLARE_METATYPE(WindowMaker)

namespace {

// A second, ordinary window.
class PlainForm : public QWidget {
public:
    explicit PlainForm(QWidget* Parent)
        : QWidget(Parent)
    {
        setObjectName(QStringLiteral("PlainForm"));
        resize(100, 60);
    }
    ~PlainForm() override { ClearGlobal(SecondOne, this); }
};

// A stand-in for the application window of Windows, a window outside Qt
// that every modal run disables with the others, for the fixture's life.
struct BlockedWindow {
    bool Enabled = true;
    BlockedWindow()
    {
        SetModalBlockedWindow([this](bool Enable) {
            const bool Was = Enabled;
            Enabled = Enable;
            return Was;
        });
    }
    ~BlockedWindow() { SetModalBlockedWindow(nullptr); }
    BlockedWindow(const BlockedWindow&) = delete;
    BlockedWindow& operator=(const BlockedWindow&) = delete;
};

// How the main window is closed: by the widget or by its window.
enum class Closing { Widget, Window };

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

    // The forms of a run, as the program's entry creates them.
    static void CreateForms()
    {
        Application->CreateForm(MainOne);
        Application->CreateForm(SecondOne);
    }

private slots:
    void cleanup()
    {
        // Run destroys the forms, which clear their globals.
        QVERIFY(MainOne == nullptr);
        QVERIFY(SecondOne == nullptr);
        QVERIFY(Application->MainForm() == nullptr);
        testing::VerifyNoLeakedWindows();
    }

    void ClosingTheMainWindowEndsTheLoopWithZero_data()
    {
        QTest::addColumn<int>("How");
        QTest::newRow("close from code") << int(Closing::Widget);
        QTest::newRow("window system close by close box or Alt+F4 or Close") << int(Closing::Window);
    }
    void ClosingTheMainWindowEndsTheLoopWithZero()
    {
        QFETCH(int, How);
        CreateForms();
        QCOMPARE(Application->MainForm(), MainOne);
        QPointer<QWidget> Main = MainOne;
        QPointer<QWidget> Second = SecondOne;
        bool ShownByRun = false;
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(Main->isVisible());
            ShownByRun = true;
            QVERIFY(!Second->isVisible());
            if (Closing(How) == Closing::Widget)
                Main->close();
            else
                Main->windowHandle()->close();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(ShownByRun);
        QVERIFY(Main.isNull());
        QVERIFY(Second.isNull());
    }

    void ClosingAnotherWindowKeepsTheLoopRunning()
    {
        CreateForms();
        QPointer<QWidget> Main = MainOne;
        QPointer<QWidget> Second = SecondOne;
        bool MainClosedByTest = false;
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(Main->isVisible());
            Second->show();
            QVERIFY(QTest::qWaitForWindowExposed(Second));
            Second->windowHandle()->close();
            QTRY_VERIFY(!Second->isVisible());
            // Queued behind whatever the close set going; the loop must
            // still be running to deliver it.
            QTimer::singleShot(0, qApp, [&] {
                MainClosedByTest = true;
                Main->close();
            });
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(MainClosedByTest);
    }

    // The program's icon: every window's where the window manager shows it
    // on each; on Windows the main window's alone, so that the dialogs,
    // owned by it, have no icon in their caption.
    void IconIsEveryWindowsButOnWindows()
    {
        const QIcon Before = QApplication::windowIcon();
        QPixmap Image(32, 32);
        Image.fill(Qt::red);
        TApplication::SetIcon(QIcon(Image));
#ifdef Q_OS_WIN
        QCOMPARE(QApplication::windowIcon().cacheKey(), Before.cacheKey());
#else
        QCOMPARE(QApplication::windowIcon().pixmap(32, 32).toImage().pixel(0, 0), qRgb(255, 0, 0));
#endif
        QApplication::setWindowIcon(Before);
    }

    // Each way the platform raises a handler, each kind of exception: the
    // text is shown, the toolkit's code that raised the event is left in
    // order (the same event raises the handler again) and the loop goes on.
    // The sanitizer run checks that nothing leaks on the way.
    void ExceptionInAHandlerIsShownAndTheLoopGoesOn_data()
    {
        using Raise = std::function<void(ToolForm*)>;
        QTest::addColumn<Raise>("RaiseIt");
        QTest::addColumn<Thrown>("Kind");
        QTest::addColumn<QString>("Shown");
        const QString Text = QStringLiteral("Track position out of range");
        const Raise Click = [](ToolForm* F) { QTest::mouseClick(F->Button, Qt::LeftButton); };
        QTest::newRow("button clicked") << Click << Thrown::StdException << Text;
        QTest::newRow("button clicked with no std::exception")
            << Click << Thrown::Other << QStringLiteral("Unknown error");
        QTest::newRow("button pressed by Space") << Raise([](ToolForm* F) {
            F->Button->setFocus();
            QTest::keyClick(F->Button, Qt::Key_Space);
        }) << Thrown::StdException << Text;
        QTest::newRow("track moved by a key") << Raise([](ToolForm* F) {
            F->Track->setFocus();
            QTest::keyClick(F->Track, Qt::Key_Down);
        }) << Thrown::StdException << Text;
        QTest::newRow("swatch clicked")
            << Raise([](ToolForm* F) { QTest::mouseClick(F->Swatch, Qt::LeftButton); })
            << Thrown::StdException << Text;
        QTest::newRow("swatch pressed by a screen reader") << Raise([](ToolForm* F) {
            QAccessibleInterface* Swatch = QAccessible::queryAccessibleInterface(F->Swatch);
            QVERIFY(Swatch != nullptr && Swatch->actionInterface() != nullptr);
            Swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }) << Thrown::StdException << Text;
        QTest::newRow("menu item triggered")
            << Raise([](ToolForm* F) { F->Item->trigger(); }) << Thrown::StdException << Text;
        QTest::newRow("menu item chosen in the open menu") << Raise([](ToolForm* F) {
            QMenu* Menu = F->File;
            Menu->popup(F->mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(Menu));
            Menu->setActiveAction(F->Item);
            QTest::keyClick(Menu, Qt::Key_Return);
            QTRY_VERIFY(!Menu->isVisible());
        }) << Thrown::StdException << Text;
    }
    void ExceptionInAHandlerIsShownAndTheLoopGoesOn()
    {
        using Raise = std::function<void(ToolForm*)>;
        QFETCH(Raise, RaiseIt);
        QFETCH(Thrown, Kind);
        QFETCH(QString, Shown);
        Throws = Kind;
        HandlerRuns = 0;
        CreateForms();
        QPointer<ToolForm> Main = MainOne;
        QStringList Texts;
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(Main->isVisible());
            for (int Round = 0; Round < 2; ++Round) {
                // Caught when the box shows: raising the event may run the
                // event loop before (opening a menu).
                if (!testing::RunModal([&] { RaiseIt(Main); }, "ExceptionBox",
                        [&](QWidget* Window) {
                            auto* Box = qobject_cast<QMessageBox*>(Window);
                            QVERIFY(Box != nullptr);
                            Texts << Box->text();
                            Box->accept();
                        }))
                    break;
            }
            // The loop goes on: a later event still arrives.
            QTimer::singleShot(0, qApp, [&] { Main->close(); });
        });
        QCOMPARE(Application->Run(), 0);
        QCOMPARE(HandlerRuns, 2);
        QCOMPARE(Texts, QStringList({ Shown, Shown }));
    }

    // The application owns the forms, not the variables they were stored
    // in: it writes the caller's variable once and never again.
    void CreateFormLeavesTheCallersVariableAlone()
    {
        PlainForm* Variable = nullptr;
        Application->CreateForm(Variable);
        const QPointer<QWidget> Created = Variable;
        PlainForm Other(nullptr);
        Variable = &Other;
        Application->DestroyForms();
        QVERIFY(Created.isNull());
        QCOMPARE(Variable, &Other);
    }

    // Showing a form modally while it is showing is an error that the
    // default handler shows; the run that shows the form goes on.
    void ShowModalOfAShowingFormIsReportedAndTheRunGoesOn()
    {
        TForm Form;
        auto* Client = new QWidget(&Form);
        Client->resize(140, 40);
        auto* Again = new TBitBtn(Client);
        Again->setGeometry(0, 0, 60, 30);
        auto* Ok = new TBitBtn(Client);
        Ok->SetKind(TBitBtn::bkOK);
        Ok->setGeometry(70, 0, 60, 30);
        Form.setCentralWidget(Client);
        connect(Again, &TBitBtn::OnClick, &Form, [&] { Form.ShowModal(); });
        QString Shown;
        bool RunGoesOn = false;
        TModalResult Got = mrNone;
        testing::RunModal([&] { Got = Form.ShowModal(); }, &Form,
            [&](QWidget*) {
                testing::RunModal([&] { QTest::mouseClick(Again, Qt::LeftButton); }, "ExceptionBox",
                    [&](QWidget* Box) {
                        Shown = qobject_cast<QMessageBox*>(Box)->text();
                        qobject_cast<QMessageBox*>(Box)->accept();
                    });
                RunGoesOn = Form.isVisible() && Form.isEnabled() && Form.InModalRun()
                    && Form.ModalResult() == mrNone && Form.windowModality() == Qt::ApplicationModal;
                QTest::mouseClick(Ok, Qt::LeftButton);
            });
        QCOMPARE(Shown, QStringLiteral("Cannot show a window modally while it is showing"));
        QVERIFY(RunGoesOn);
        QCOMPARE(Got, mrOk);
        QVERIFY(!Form.isVisible());
    }

    // Every kind of modal window the platform runs, each given what to do
    // inside its run (Inside) and closing itself then.
    void ModalRunDisablesEveryOtherWindow_data()
    {
        QTest::addColumn<ModalKind>("Run");
        QTest::newRow("form's modal run") << ModalKind([](ToolForm*, const Inside& Checks) {
            TForm Form;
            Form.setCentralWidget(new QWidget(&Form));
            testing::RunModal([&] { Form.ShowModal(); }, &Form,
                [&](QWidget*) {
                    Checks();
                    Form.close();
                });
        });
        QTest::newRow("text query box") << ModalKind([](ToolForm*, const Inside& Checks) {
            QString Text = QStringLiteral("1.000000 1.000000 1.000000");
            testing::RunModal([&] { InputQuery(QStringLiteral("Caption"), QStringLiteral("Prompt"), Text); },
                "InputQueryBox",
                [&](QWidget* Box) {
                    Checks();
                    qobject_cast<QDialog*>(Box)->reject();
                });
        });
        // The chooser's owner is the main window, whose child window Qt's
        // chooser is: disabled with its owner, it would take no input.
        QTest::newRow("colour chooser of the main window")
            << ModalKind([](ToolForm* Main, const Inside& Checks) {
                   TColorDialog Dialog(Main);
                   testing::RunChooser([&] { Dialog.Execute(); },
                       [&](testing::ChooserRun& Chooser) {
                           Checks();
                           Chooser.Cancel();
                       });
               });
        QTest::newRow("exception box") << ModalKind([](ToolForm*, const Inside& Checks) {
            testing::RunModal([] { RaiseEvent([] { throw std::runtime_error("Out of range"); }); },
                "ExceptionBox",
                [&](QWidget* Box) {
                    Checks();
                    qobject_cast<QMessageBox*>(Box)->accept();
                });
        });
    }
    // While a modal window runs, the main window takes no command by any
    // route (every handler of ToolForm counts its runs), and its controls
    // and menu items say they are disabled; afterwards it is enabled again
    // with its focus where it was. A window that was disabled before stays
    // so.
    void ModalRunDisablesEveryOtherWindow()
    {
        QFETCH(ModalKind, Run);
        HandlerRuns = 0;
        const BlockedWindow Outside;
        ToolForm Main(nullptr);
        PlainForm Disabled(nullptr);
        Disabled.show();
        Disabled.setEnabled(false);
        Main.show();
        ActivateForm(&Main);
        QVERIFY(testing::WaitActive(&Main));
        Main.Button->setFocus(Qt::OtherFocusReason);
        const int Position = Main.Track->Position();
        bool Checked = false;
        Run(&Main, [&] {
            QVERIFY(!Main.isEnabled());
            QVERIFY(!Outside.Enabled);
            QWidget* Modal = QApplication::activeModalWidget();
            QVERIFY(!Modal || Modal->isEnabled());
            QAccessibleInterface* Edit = QAccessible::queryAccessibleInterface(Main.Menu)->child(0);
            QAccessibleInterface* Button = QAccessible::queryAccessibleInterface(Main.Button);
            QAccessibleInterface* Item = QAccessible::queryAccessibleInterface(Main.Item);
            QAccessibleInterface* Swatch = QAccessible::queryAccessibleInterface(Main.Swatch);
            QAccessibleInterface* Track = QAccessible::queryAccessibleInterface(Main.Track);
            QVERIFY(Edit && Button && Item && Swatch && Track);
            QCOMPARE(Edit->text(QAccessible::Name), QStringLiteral("Edit"));
            for (QAccessibleInterface* Control : { Edit, Button, Item, Swatch, Track })
                QVERIFY2(Control->state().disabled, qPrintable(Control->object()->objectName()));
            Button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            Edit->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
            Item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            Swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            Track->valueInterface()->setCurrentValue(Position + 3);
            Main.Item->trigger();
            QMetaObject::invokeMethod(Main.Button, &QAbstractButton::click, Qt::QueuedConnection);
            QTest::mouseClick(Main.Button, Qt::LeftButton);
            QCoreApplication::processEvents();
            QVERIFY(!Main.File->isVisible());
            QCOMPARE(Main.Track->Position(), Position);
            QCOMPARE(HandlerRuns, 0);
            Checked = true;
        });
        QVERIFY(Checked);
        QVERIFY(Main.isEnabled());
        QVERIFY(Outside.Enabled);
        QVERIFY(!Disabled.isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), Main.Button);
        Main.close();
        Disabled.close();
    }

    // Runs nest: the chooser's run inside a form's disables that form too and
    // gives it back enabled; the main window and the window outside Qt stay
    // disabled until the outer run ends.
    void ModalRunsNest()
    {
        const BlockedWindow Outside;
        ToolForm Main(nullptr);
        Main.show();
        QVERIFY(testing::WaitActive(&Main));
        TForm Form;
        Form.setCentralWidget(new QWidget(&Form));
        auto* Dialog = new TColorDialog(Form.centralWidget());
        bool BothDisabledInside = false;
        bool FormBackAfterTheChooser = false;
        testing::RunModal([&] { Form.ShowModal(); }, &Form,
            [&](QWidget*) {
                testing::RunChooser([&] { Dialog->Execute(); },
                    [&](testing::ChooserRun& Chooser) {
                        BothDisabledInside = !Form.isEnabled() && !Main.isEnabled() && !Outside.Enabled;
                        Chooser.Cancel();
                    });
                FormBackAfterTheChooser = Form.isEnabled() && !Main.isEnabled() && !Outside.Enabled;
                Form.close();
            });
        QVERIFY(BothDisabledInside);
        QVERIFY(FormBackAfterTheChooser);
        QVERIFY(Main.isEnabled());
        QVERIFY(Outside.Enabled);
        Main.close();
    }

    // Who owns a window on Windows, for the windows the program shows: every
    // form and box the application window, Qt's popups nobody (Qt::Tool's
    // type shares its bits with Qt::Popup's).
    void OwnerOnWindowsFollowsTheKindOfWindow_data()
    {
        QTest::addColumn<WindowMaker>("Make");
        QTest::addColumn<bool>("Owned");
        auto Form = [](TForm::TFormBorderStyle Style) {
            return [Style]() -> QWidget* {
                auto* Made = new TForm;
                Made->SetBorderStyle(Style);
                return Made;
            };
        };
        QTest::newRow("main window, a tool window") << WindowMaker(Form(TForm::bsToolWindow)) << true;
        QTest::newRow("dialog form") << WindowMaker(Form(TForm::bsDialog)) << true;
        QTest::newRow("message box") << WindowMaker([]() -> QWidget* { return new QMessageBox; }) << true;
        QTest::newRow("menu") << WindowMaker([]() -> QWidget* { return new QMenu; }) << false;
        QTest::newRow("tool tip") << WindowMaker([]() -> QWidget* {
            return new QWidget(nullptr, Qt::ToolTip);
        }) << false;
    }
    void OwnerOnWindowsFollowsTheKindOfWindow()
    {
        QFETCH(WindowMaker, Make);
        QFETCH(bool, Owned);
        const std::unique_ptr<QWidget> Window(Make());
        QCOMPARE(OwnerOnWindows(Window->windowType()) == TWindowOwner::ApplicationWindow, Owned);
    }
};

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    TestApplication Test;
    return QTest::qExec(&Test, Argc, Argv);
}

#include "tst_application.moc"
