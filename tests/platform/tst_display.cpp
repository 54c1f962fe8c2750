// SPDX-License-Identifier: MIT
// The display check: which of Qt's platforms the environment calls for, and
// whether there is a display at all, read from the environment and from Qt's
// own options on the command line. No X server is needed: only a named X11
// display is probed, which tst_program covers.

#include "platform/display.h"

#include <QtTest>

#include <optional>
#include <vector>

namespace {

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

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void PrefersX11OnAWaylandDesktopWithX11_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("Qpa");
        QTest::addColumn<std::optional<QByteArray>>("Wayland");
        QTest::addColumn<std::optional<QByteArray>>("X11Display");
        QTest::addColumn<QByteArray>("Chosen");
        const std::optional<QByteArray> Unset;
        QTest::newRow("Wayland with XWayland") << Unset << std::optional<QByteArray>("wayland-0")
                                               << std::optional<QByteArray>(":0") << QByteArray("xcb");
        QTest::newRow("Wayland only")
            << Unset << std::optional<QByteArray>("wayland-0") << Unset << QByteArray();
        QTest::newRow("X11 only") << Unset << Unset << std::optional<QByteArray>(":0") << QByteArray();
        QTest::newRow("explicit platform wins")
            << std::optional<QByteArray>("wayland") << std::optional<QByteArray>("wayland-0")
            << std::optional<QByteArray>(":0") << QByteArray();
        QTest::newRow("empty Wayland display is none")
            << Unset << std::optional<QByteArray>("") << std::optional<QByteArray>(":0") << QByteArray();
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
#ifdef Q_OS_WIN
        // One platform: nothing is chosen, whatever a Unix session left in
        // the environment (as under Wine).
        Chosen = QByteArray();
#endif
        QCOMPARE(PreferredPlatform(), Chosen);
    }

    void HasDisplayWhenTheEnvironmentOffersOne_data()
    {
        QTest::addColumn<QByteArrayList>("Options");
        QTest::addColumn<std::optional<QByteArray>>("Qpa");
        QTest::addColumn<std::optional<QByteArray>>("Wayland");
        QTest::addColumn<std::optional<QByteArray>>("X11Display");
        QTest::addColumn<bool>("Found");
        const QByteArrayList None;
        const std::optional<QByteArray> Unset;
        const std::optional<QByteArray> Empty("");
        QTest::newRow("explicit platform alone")
            << None << std::optional<QByteArray>("offscreen") << Unset << Unset << true;
        QTest::newRow("Wayland alone")
            << None << Unset << std::optional<QByteArray>("wayland-0") << Unset << true;
        QTest::newRow("Wayland with an X11 display")
            << None << Unset << std::optional<QByteArray>("wayland-0") << std::optional<QByteArray>(":987")
            << true;
        QTest::newRow("empty Wayland and X11 displays") << None << Unset << Empty << Empty << false;
        QTest::newRow("nothing at all") << None << Unset << Unset << Unset << false;
        QTest::newRow("platform option alone")
            << QByteArrayList { "-platform", "offscreen" } << Unset << Unset << Unset << true;
        QTest::newRow("platform option with two dashes")
            << QByteArrayList { "--platform", "offscreen" } << Unset << Unset << Unset << true;
        QTest::newRow("platform option without its value")
            << QByteArrayList { "-platform" } << Unset << Unset << Unset << false;
        QTest::newRow("a value of another option is not an option")
            << QByteArrayList { "-qwindowtitle", "-platform", "-style", "fusion" } << Unset << Unset << Unset
            << false;
        QTest::newRow("empty display option") << QByteArrayList { "-display", "" } << Unset << Unset
                                              << std::optional<QByteArray>(":987") << false;
    }
    void HasDisplayWhenTheEnvironmentOffersOne()
    {
        QFETCH(QByteArrayList, Options);
        QFETCH(std::optional<QByteArray>, Qpa);
        QFETCH(std::optional<QByteArray>, Wayland);
        QFETCH(std::optional<QByteArray>, X11Display);
        QFETCH(bool, Found);
        const EnvOverride A("QT_QPA_PLATFORM", Qpa);
        const EnvOverride B("WAYLAND_DISPLAY", Wayland);
        const EnvOverride C("DISPLAY", X11Display);
        std::vector<const char*> Argv { "tintbox" };
        for (const QByteArray& Option : Options)
            Argv.push_back(Option.constData());
#ifdef Q_OS_WIN
        // The desktop the program was started on, with or without DISPLAY.
        Found = true;
#endif
        QCOMPARE(HasDisplay(int(Argv.size()), Argv.data()), Found);
    }
};

QTEST_GUILESS_MAIN(TestDisplay)
#include "tst_display.moc"
