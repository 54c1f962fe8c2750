// SPDX-License-Identifier: MIT
// The display check: which of Qt's platforms the environment calls for, and
// whether there is a display at all, read from the environment and from Qt's
// own options on the command line, and how Qt's platform plugins are found.
// No X server is needed: only a named X11 display is probed, which
// tst_program covers.

#include "platform/display.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

Q_DECLARE_METATYPE(TDisplay)

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    // An X display that answers is the scenario's (tests/e2e/); here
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
    // Wayland plugin (QtHasPlatformPlugin, its two sources tested below).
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
        const TDisplay OnWayland = QtHasPlatformPlugin(QLatin1String("wayland"))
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

    // A static Qt's plugins are linked in: the test links the offscreen one
    // and, on Linux, the compose input context, whose key is no platform's
    // (tests/platform/CMakeLists.txt). A shared Qt links none.
    void HasLinkedPlatformPluginReadsTheLinkedPluginsKeys_data()
    {
        QTest::addColumn<QString>("Key");
        QTest::addColumn<bool>("Linked");
#ifdef QT_STATIC
        const bool Static = true;
#else
        const bool Static = false;
#endif
        QTest::newRow("offscreen") << QStringLiteral("offscreen") << Static;
        QTest::newRow("key in another case") << QStringLiteral("OFFSCREEN") << Static;
        QTest::newRow("platform not linked") << QStringLiteral("wayland") << false;
        QTest::newRow("input context's key") << QStringLiteral("compose") << false;
        QTest::newRow("empty key") << QString() << false;
    }
    void HasLinkedPlatformPluginReadsTheLinkedPluginsKeys()
    {
        QFETCH(QString, Key);
        QFETCH(bool, Linked);
        const QByteArray Latin1 = Key.toLatin1();
        QCOMPARE(HasLinkedPlatformPlugin(QLatin1String(Latin1)), Linked);
#ifdef QT_STATIC
        QCOMPARE(QtHasPlatformPlugin(QLatin1String(Latin1)), Linked);
#endif
    }

#if !defined(Q_OS_WIN) && !defined(QT_STATIC)
    // A shared Qt's plugin is known by the keys in its metadata, not by its
    // file name.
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
        QCOMPARE(QtHasPlatformPlugin(QLatin1String("offscreen")), true);
    }
#endif
};

QTEST_GUILESS_MAIN(TestDisplay)
#include "tst_display.moc"
