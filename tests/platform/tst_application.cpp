// SPDX-License-Identifier: MIT
// The application object: forms created in order with the first as the main
// window, the event loop ended by closing the main window (a tool window
// too) and by nothing else, and exceptions from handlers shown while the
// loop goes on.

#include "common/modal.h"
#include "platform/application.h"
#include "platform/bitbtn.h"
#include "platform/menu.h"
#include "platform/panel.h"
#include "platform/trackbar.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <stdexcept>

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
};

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    TestApplication Test;
    return QTest::qExec(&Test, Argc, Argv);
}

#include "tst_application.moc"
