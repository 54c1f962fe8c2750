// The application object: forms created in order with the first as the main
// window, the event loop ended by closing the main window (a tool window
// too) and by nothing else, exceptions from handlers shown while the loop
// goes on, and the choice of X11 on a Wayland desktop.

#include "modal.h"
#include "platform/application.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <optional>
#include <stdexcept>

namespace {

// A small tool window, as the program's main window is one.
class ToolForm : public QWidget {
public:
    explicit ToolForm(QWidget* Parent)
        : QWidget(Parent, Qt::Tool)
    {
        setObjectName(QStringLiteral("ToolForm"));
        Button = new QPushButton(QStringLiteral("Throw"), this);
        Button->setObjectName(QStringLiteral("Throw"));
        QObject::connect(Button, &QPushButton::clicked, this,
                         [] { throw std::runtime_error("Track position out of range"); });
        resize(120, 40);
    }
    QPushButton* Button = nullptr;
};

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
        const QStringList Leaked = testing::TakeLeakedWindows();
        QVERIFY2(Leaked.isEmpty(), qPrintable(Leaked.join(QStringLiteral(", "))));
    }

    void ClosingTheMainWindowEndsTheLoopWithZero_data()
    {
        QTest::addColumn<QString>("How");
        QTest::newRow("close() from code") << QStringLiteral("widget");
        QTest::newRow("window system close (close box, Alt+F4, Close)") << QStringLiteral("window");
    }
    void ClosingTheMainWindowEndsTheLoopWithZero()
    {
        QFETCH(QString, How);
        CreateForms();
        QCOMPARE(Application->MainForm(), MainOne);
        QPointer<QWidget> Main = MainOne;
        QPointer<QWidget> Second = SecondOne;
        bool ShownByRun = false;
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(Main->isVisible());
            ShownByRun = true;
            QVERIFY(!Second->isVisible());
            if (How == QLatin1String("widget"))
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

    void ExceptionInAHandlerIsShownAndTheLoopGoesOn()
    {
        CreateForms();
        QPointer<ToolForm> Main = MainOne;
        QString Shown;
        int Clicks = 0;
        QObject::connect(MainOne->Button, &QPushButton::pressed, MainOne, [&] { ++Clicks; });
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(Main->isVisible());
            for (int Round = 0; Round < 2; ++Round) {
                testing::WhenModal([&] {
                    QTRY_VERIFY(testing::ActiveModalNamed(QStringLiteral("ExceptionBox")) != nullptr);
                    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    QVERIFY(Box != nullptr);
                    Shown = Box->text();
                    Box->accept();
                });
                QTest::mouseClick(Main->Button, Qt::LeftButton);
                if (QTest::currentTestFailed())
                    break;
            }
            // The loop goes on: a later event still arrives.
            QTimer::singleShot(0, qApp, [&] { Main->close(); });
        });
        QCOMPARE(Application->Run(), 0);
        QCOMPARE(Shown, QStringLiteral("Track position out of range"));
        QCOMPARE(Clicks, 2);
    }

    void PrefersX11OnAWaylandDesktopWithX11_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("Qpa");
        QTest::addColumn<std::optional<QByteArray>>("Wayland");
        QTest::addColumn<std::optional<QByteArray>>("X11Display");
        QTest::addColumn<QByteArray>("Chosen");
        const std::optional<QByteArray> Unset;
        QTest::newRow("Wayland with XWayland") << Unset << std::optional<QByteArray>("wayland-0")
                                               << std::optional<QByteArray>(":0") << QByteArray("xcb");
        QTest::newRow("Wayland only") << Unset << std::optional<QByteArray>("wayland-0") << Unset
                                      << QByteArray();
        QTest::newRow("X11 only") << Unset << Unset << std::optional<QByteArray>(":0") << QByteArray();
        QTest::newRow("explicit platform wins")
            << std::optional<QByteArray>("wayland") << std::optional<QByteArray>("wayland-0")
            << std::optional<QByteArray>(":0") << QByteArray();
        QTest::newRow("empty Wayland display is none") << Unset << std::optional<QByteArray>("")
                                                       << std::optional<QByteArray>(":0") << QByteArray();
        QTest::newRow("no display at all") << Unset << Unset << Unset << QByteArray();
    }
    void PrefersX11OnAWaylandDesktopWithX11()
    {
        QFETCH(std::optional<QByteArray>, Qpa);
        QFETCH(std::optional<QByteArray>, Wayland);
        QFETCH(std::optional<QByteArray>, X11Display);
        QFETCH(QByteArray, Chosen);
        const EnvOverride A("QT_QPA_PLATFORM", Qpa);
        const EnvOverride B("WAYLAND_DISPLAY", Wayland);
        const EnvOverride C("DISPLAY", X11Display);
        QCOMPARE(TApplication::PreferredPlatform(), Chosen);
    }
};

int main(int Argc, char** Argv)
{
    TApplication App(Argc, Argv);
    TestApplication Test;
    return QTest::qExec(&Test, Argc, Argv);
}

#include "tst_application.moc"
