// SPDX-License-Identifier: MIT
// The application object: forms created in order with the first as the main
// window, the event loop ended by closing the main window (a tool window
// too) and by nothing else, exceptions from handlers shown while the loop
// goes on, and the choice of X11 on a Wayland desktop.

#include "common/modal.h"
#include "platform/activation.h"
#include "platform/application.h"
#include "platform/bitbtn.h"
#include "platform/display.h"
#include "platform/menu.h"
#include "platform/panel.h"
#include "platform/trackbar.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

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

} // namespace

// A small tool window, as the program's main window is one, with one of
// each platform component that raises a handler. Every handler throws.
class ToolForm : public QWidget {
    Q_OBJECT

public:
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
Q_DECLARE_METATYPE(Thrown)
Q_DECLARE_METATYPE(TDisplay)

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
};

ToolForm* MainOne = nullptr;
PlainForm* SecondOne = nullptr;

// Sets or removes an environment variable for the life of the object.
class EnvOverride {
public:
    EnvOverride(const char* Name, const std::optional<QByteArray>& Value)
        : FName(Name)
    {
        if (qEnvironmentVariableIsSet(Name))
            FOld = qgetenv(Name);
        if (Value)
            qputenv(Name, *Value);
        else
            qunsetenv(Name);
    }
    ~EnvOverride()
    {
        if (FOld)
            qputenv(FName, *FOld);
        else
            qunsetenv(FName);
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* FName;
    std::optional<QByteArray> FOld;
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
        // Run destroys the forms and clears their globals.
        QVERIFY(MainOne == nullptr);
        QVERIFY(SecondOne == nullptr);
        QVERIFY(Application->MainForm() == nullptr);
        // A box that never came leaves its watcher behind.
        testing::DropPendingWatchers();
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
                testing::WhenShown(QStringLiteral("ExceptionBox"), [&] {
                    QTRY_VERIFY(testing::ActiveModalNamed(QStringLiteral("ExceptionBox")) != nullptr);
                    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    QVERIFY(Box != nullptr);
                    Texts << Box->text();
                    Box->accept();
                });
                RaiseIt(Main);
                if (QTest::currentTestFailed())
                    break;
            }
            // The loop goes on: a later event still arrives.
            QTimer::singleShot(0, qApp, [&] { Main->close(); });
        });
        QCOMPARE(Application->Run(), 0);
        QCOMPARE(HandlerRuns, 2);
        QCOMPARE(Texts, QStringList({ Shown, Shown }));
    }

    void ExceptionInTheFirstActivationIsShown()
    {
        Throws = Thrown::StdException;
        HandlerRuns = 0;
        CreateForms();
        OnFirstActivate(MainOne, [] { Fail(); });
        QPointer<ToolForm> Main = MainOne;
        QString Text;
        testing::WhenShown(QStringLiteral("ExceptionBox"), [&] {
            QTRY_VERIFY(testing::ActiveModalNamed(QStringLiteral("ExceptionBox")) != nullptr);
            Text = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text();
            QApplication::activeModalWidget()->close();
            QTimer::singleShot(0, qApp, [&] { Main->close(); });
        });
        QCOMPARE(Application->Run(), 0);
        QCOMPARE(HandlerRuns, 1);
        QCOMPARE(Text, QStringLiteral("Track position out of range"));
    }

    // An X display that answers is the X server's own test (tst_x11); here
    // none answers, and then Qt's own choice stands.
    void PrefersX11OnlyWhereAnXServerAnswers_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("Qpa");
        QTest::addColumn<std::optional<QByteArray>>("Wayland");
        QTest::addColumn<std::optional<QByteArray>>("X11Display");
        const std::optional<QByteArray> Unset;
        QTest::newRow("Wayland with an X display that does not answer")
            << Unset << std::optional<QByteArray>("wayland-0") << std::optional<QByteArray>(":987");
        QTest::newRow("Wayland only") << Unset << std::optional<QByteArray>("wayland-0") << Unset;
        QTest::newRow("X11 only") << Unset << Unset << std::optional<QByteArray>(":987");
        QTest::newRow("explicit platform wins")
            << std::optional<QByteArray>("wayland") << std::optional<QByteArray>("wayland-0")
            << std::optional<QByteArray>(":987");
        QTest::newRow("empty Wayland display is none")
            << Unset << std::optional<QByteArray>("") << std::optional<QByteArray>(":987");
        QTest::newRow("no display at all") << Unset << Unset << Unset;
    }
    void PrefersX11OnlyWhereAnXServerAnswers()
    {
        QFETCH(std::optional<QByteArray>, Qpa);
        QFETCH(std::optional<QByteArray>, Wayland);
        QFETCH(std::optional<QByteArray>, X11Display);
        const EnvOverride A("QT_QPA_PLATFORM", Qpa);
        const EnvOverride B("WAYLAND_DISPLAY", Wayland);
        const EnvOverride C("DISPLAY", X11Display);
        QCOMPARE(PreferredPlatform(), QByteArray());
    }

    // The rows need no X server: an X11 DISPLAY alone is probed, which the
    // program test covers. A Wayland display counts where Qt has its
    // Wayland plugin (HasPlatformPlugin, tested below).
    void FindsADisplayWhenTheEnvironmentOffersOne_data()
    {
        QTest::addColumn<QByteArrayList>("Options");
        QTest::addColumn<std::optional<QByteArray>>("Qpa");
        QTest::addColumn<std::optional<QByteArray>>("Wayland");
        QTest::addColumn<std::optional<QByteArray>>("X11Display");
        QTest::addColumn<TDisplay>("Found");
        const QByteArrayList None;
        const std::optional<QByteArray> Unset;
        const std::optional<QByteArray> Empty("");
#ifdef Q_OS_WIN
        const TDisplay OnWayland = TDisplay::Found;
#else
        const TDisplay OnWayland = HasPlatformPlugin(PlatformPluginFolders(), QLatin1String("wayland"))
            ? TDisplay::Found
            : TDisplay::WaylandWithoutPlugin;
#endif
        QTest::newRow("explicit platform alone")
            << None << std::optional<QByteArray>("offscreen") << Unset << Unset << TDisplay::Found;
        QTest::newRow("Wayland alone")
            << None << Unset << std::optional<QByteArray>("wayland-0") << Unset << OnWayland;
        QTest::newRow("Wayland with an X11 display that does not answer")
            << None << Unset << std::optional<QByteArray>("wayland-0") << std::optional<QByteArray>(":987")
            << OnWayland;
        QTest::newRow("empty Wayland and X11 displays") << None << Unset << Empty << Empty << TDisplay::None;
        QTest::newRow("nothing at all") << None << Unset << Unset << Unset << TDisplay::None;
        QTest::newRow("platform option alone")
            << QByteArrayList { "-platform", "offscreen" } << Unset << Unset << Unset << TDisplay::Found;
        QTest::newRow("platform option with two dashes")
            << QByteArrayList { "--platform", "offscreen" } << Unset << Unset << Unset << TDisplay::Found;
        QTest::newRow("platform option without its value")
            << QByteArrayList { "-platform" } << Unset << Unset << Unset << TDisplay::None;
        QTest::newRow("empty display option") << QByteArrayList { "-display", "" } << Unset << Unset
                                              << std::optional<QByteArray>(":987") << TDisplay::None;
    }
    void FindsADisplayWhenTheEnvironmentOffersOne()
    {
        QFETCH(QByteArrayList, Options);
        QFETCH(std::optional<QByteArray>, Qpa);
        QFETCH(std::optional<QByteArray>, Wayland);
        QFETCH(std::optional<QByteArray>, X11Display);
        QFETCH(TDisplay, Found);
        const EnvOverride A("QT_QPA_PLATFORM", Qpa);
        const EnvOverride B("WAYLAND_DISPLAY", Wayland);
        const EnvOverride C("DISPLAY", X11Display);
        std::vector<const char*> Argv { "tintbox" };
        for (const QByteArray& Option : Options)
            Argv.push_back(Option.constData());
#ifdef Q_OS_WIN
        // The desktop the program was started on, with or without DISPLAY.
        Found = TDisplay::Found;
#endif
        QCOMPARE(FindDisplay(int(Argv.size()), Argv.data()), Found);
        QCOMPARE(QByteArray(NoDisplayMessage(Found)).isEmpty(), Found == TDisplay::Found);
    }

#ifndef Q_OS_WIN
    // A plugin is known by the keys in its metadata, not by its file name.
    void HasPlatformPluginReadsThePluginsKeys()
    {
        QString Offscreen;
        for (const QString& Folder : PlatformPluginFolders()) {
            if (QFileInfo::exists(Folder + QStringLiteral("/libqoffscreen.so")))
                Offscreen = Folder + QStringLiteral("/libqoffscreen.so");
        }
        QVERIFY2(!Offscreen.isEmpty(), "no offscreen plugin where Qt looks");
        QTemporaryDir Folder;
        QVERIFY(QFile::copy(Offscreen, Folder.filePath(QStringLiteral("libqoffscreen.so"))));
        QFile Fake(Folder.filePath(QStringLiteral("libqwayland-generic.so")));
        QVERIFY(Fake.open(QIODevice::WriteOnly));
        Fake.write("not a plugin");
        Fake.close();
        const QStringList Folders { Folder.path() };
        QVERIFY(HasPlatformPlugin(Folders, QLatin1String("offscreen")));
        QVERIFY(HasPlatformPlugin(Folders, QLatin1String("OFFSCREEN")));
        QVERIFY(!HasPlatformPlugin(Folders, QLatin1String("wayland")));
        QVERIFY(!HasPlatformPlugin({}, QLatin1String("offscreen")));
        QVERIFY(
            !HasPlatformPlugin({ Folder.filePath(QStringLiteral("missing")) }, QLatin1String("offscreen")));
    }
#endif
};

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    TestApplication Test;
    return QTest::qExec(&Test, Argc, Argv);
}

#include "tst_application.moc"
