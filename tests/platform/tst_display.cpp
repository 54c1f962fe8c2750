// SPDX-License-Identifier: MIT
// The display check: which of Qt's platforms the program starts on, or why
// none, read from the environment (QT_QPA_PLATFORM among it) and from Qt's
// own options on the command line, and how Qt's platform plugins are found.
// No X server is needed: only a named X11 display that none answers on is
// probed; the program on a real X server, under each QT_QPA_PLATFORM, is
// tst_qtplatform's.

#include "platform/display.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <optional>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// The variables the display check reads. For its life the object sets
// those that Assignments ("NAME=value") name and unsets the others, and it
// gives XDG_RUNTIME_DIR a folder of its own, so that the machine's own
// Wayland session is not found by its default socket name.
class DisplayEnvironment {
public:
    explicit DisplayEnvironment(const QByteArrayList& Assignments)
    {
        for (const char* Name : { "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY" }) {
            std::optional<QByteArray> Value;
            for (const QByteArray& Assignment : Assignments) {
                if (Assignment.startsWith(QByteArray(Name) + '='))
                    Value = Assignment.mid(qsizetype(std::strlen(Name)) + 1);
            }
            Set(Name, Value);
        }
        Set("XDG_RUNTIME_DIR", FRuntime.path().toLocal8Bit());
    }
    ~DisplayEnvironment()
    {
        for (auto It = FOld.rbegin(); It != FOld.rend(); ++It) {
            if (It->second)
                qputenv(It->first, *It->second);
            else
                qunsetenv(It->first);
        }
    }
    DisplayEnvironment(const DisplayEnvironment&) = delete;
    DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

    QString Runtime() const { return FRuntime.path(); }

private:
    void Set(const char* Name, const std::optional<QByteArray>& Value)
    {
        FOld.emplace_back(
            Name, qEnvironmentVariableIsSet(Name) ? std::optional<QByteArray>(qgetenv(Name)) : std::nullopt);
        if (Value)
            qputenv(Name, *Value);
        else
            qunsetenv(Name);
    }

    QTemporaryDir FRuntime;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> FOld;
};

#ifndef Q_OS_WIN
// A Wayland compositor's socket, listening in Folder (as XDG_RUNTIME_DIR)
// under the name WAYLAND_DISPLAY gives, for as long as the object lives:
// all that the display check asks of a compositor is that it answers.
class FakeCompositor {
public:
    explicit FakeCompositor(const QString& Folder)
    {
        const QByteArray Path = QFile::encodeName(Folder) + "/tintbox-test";
        sockaddr_un Address {};
        Address.sun_family = AF_UNIX;
        std::memcpy(Address.sun_path, Path.constData(), static_cast<size_t>(Path.size()));
        FSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        FListening = FSocket >= 0
            && bind(FSocket, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0
            && listen(FSocket, 4) == 0;
        qputenv("WAYLAND_DISPLAY", "tintbox-test");
    }
    ~FakeCompositor()
    {
        if (FSocket >= 0)
            close(FSocket);
    }
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    bool Listening() const { return FListening; }

private:
    int FSocket = -1;
    bool FListening = false;
};
#endif

// Qt's library paths emptied for the life of the object: a shared Qt then
// finds no platform plugin at all, as where a package is not installed. A
// static Qt's are linked in and stay.
class WithoutPluginFolders {
public:
    WithoutPluginFolders()
        : FOld(QCoreApplication::libraryPaths())
    {
        QCoreApplication::setLibraryPaths({});
    }
    ~WithoutPluginFolders() { QCoreApplication::setLibraryPaths(FOld); }
    WithoutPluginFolders(const WithoutPluginFolders&) = delete;
    WithoutPluginFolders& operator=(const WithoutPluginFolders&) = delete;

private:
    QStringList FOld;
};

// What the line on standard error is to be: none; the program's own line
// for no display (NoDisplayMessage); the note of a fallback from
// QT_QPA_PLATFORM; or the line that nothing can draw, with what to do.
enum class TLine { Silent, NoDisplay, Fallback, Advice };

} // namespace

Q_DECLARE_METATYPE(TDisplay)
Q_DECLARE_METATYPE(TLine)

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    // Each row: Qt's options on the command line and the display
    // environment (a Wayland compositor that answers, or not; an X11
    // display at :987, where no X server answers), then what the check
    // decides: whether there is a display, the platform Qt starts on, what
    // QT_QPA_PLATFORM is set to, and the line (Why: a part of its reason).
    void ChoosesThePlatform_data()
    {
        QTest::addColumn<QByteArrayList>("Options");
        QTest::addColumn<QByteArrayList>("Environment");
        QTest::addColumn<bool>("Compositor");
        QTest::addColumn<bool>("NoPluginFolders");
        QTest::addColumn<TDisplay>("Offered");
        QTest::addColumn<QByteArray>("Platform");
        QTest::addColumn<QByteArray>("Variable");
        QTest::addColumn<TLine>("Line");
        QTest::addColumn<QByteArray>("Why");
        using L = QByteArrayList;
        const TDisplay Found = TDisplay::Found;
        const QByteArray No;
        const L None;
        const auto Row = [&](const char* Tag, const L& Options, const L& Environment, bool Compositor,
                             TDisplay Offered, const QByteArray& Platform, const QByteArray& Variable,
                             TLine Line, const QByteArray& Why = {}, bool NoPluginFolders = false) {
            QTest::newRow(Tag) << Options << Environment << Compositor << NoPluginFolders << Offered
                               << Platform << Variable << Line << Why;
        };
#ifdef Q_OS_WIN
        // The desktop the program was started on, with or without DISPLAY;
        // a Wayland session's variable (Wine passes it on) falls back to it.
        Row("no display variables", None, None, false, Found, "windows", No, TLine::Silent);
        Row("an X11 display that does not answer", None, { "DISPLAY=:987" }, false, Found, "windows", No,
            TLine::Silent);
        Row("offscreen", None, { "QT_QPA_PLATFORM=offscreen" }, false, Found, "offscreen", No, TLine::Silent);
        Row("empty value is none", None, { "QT_QPA_PLATFORM=" }, false, Found, "windows", No, TLine::Silent);
        Row("wayland", None, { "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0" }, false, Found,
            "windows", "windows", TLine::Fallback, "\"wayland\"");
        Row("nonsense", None, { "QT_QPA_PLATFORM=nonsense" }, false, Found, "windows", "windows",
            TLine::Fallback, "\"nonsense\"");
        Row("a list's later entry", None, { "QT_QPA_PLATFORM=wayland;offscreen" }, false, Found, "offscreen",
            "offscreen", TLine::Silent);
        Row("platform option", { "-platform", "offscreen" }, { "QT_QPA_PLATFORM=nonsense" }, false, Found,
            "offscreen", No, TLine::Silent);
#else
        const TDisplay Cannot = TDisplay::PlatformCannotStart;
#ifdef QT_STATIC
        const bool Static = true;
#else
        const bool Static = false;
#endif
        // Qt's Wayland plugin: Debian's qt6-wayland; never in the portable
        // build, which links the X11 one alone.
        const bool Wayland = QtHasPlatformPlugin(QLatin1String("wayland"));
        const TDisplay OnWayland = Wayland ? Found : TDisplay::WaylandWithoutPlugin;
        const QByteArray WaylandName = Wayland ? QByteArray("wayland") : No;
        const TLine WaylandLine = Wayland ? TLine::Silent : TLine::NoDisplay;
        const QByteArray NoX("DISPLAY=:987");

        // Without QT_QPA_PLATFORM: the program's own choice.
        Row("Wayland alone", None, { "WAYLAND_DISPLAY=wayland-0" }, false, OnWayland, WaylandName, No,
            WaylandLine);
        Row("Wayland with an X11 display that does not answer", None, { "WAYLAND_DISPLAY=wayland-0", NoX },
            false, OnWayland, WaylandName, No, WaylandLine);
        Row("an X11 display that does not answer", None, { NoX }, false, TDisplay::None, No, No,
            TLine::NoDisplay);
        Row("empty Wayland and X11 displays", None, { "WAYLAND_DISPLAY=", "DISPLAY=" }, false, TDisplay::None,
            No, No, TLine::NoDisplay);
        Row("nothing at all", None, None, false, TDisplay::None, No, No, TLine::NoDisplay);
        Row("empty value is none", None, { "QT_QPA_PLATFORM=", NoX }, false, TDisplay::None, No, No,
            TLine::NoDisplay);
        Row("platform option alone", { "-platform", "offscreen" }, None, false, Found, "offscreen", No,
            TLine::Silent);
        Row("platform option with two dashes", { "--platform", "offscreen" }, None, false, Found, "offscreen",
            No, TLine::Silent);
        Row("platform option over the variable", { "-platform", "offscreen" }, { "QT_QPA_PLATFORM=nonsense" },
            false, Found, "offscreen", No, TLine::Silent);
        Row("platform option without its value", { "-platform" }, None, false, TDisplay::None, No, No,
            TLine::NoDisplay);
        Row("empty display option", { "-display", "" }, { "DISPLAY=:987" }, false, TDisplay::None, No, No,
            TLine::NoDisplay);

        // QT_QPA_PLATFORM, followed where it can start.
        Row("offscreen", None, { "QT_QPA_PLATFORM=offscreen" }, false, Found, "offscreen", No, TLine::Silent);
        Row("a name in capitals", None, { "QT_QPA_PLATFORM=OFFSCREEN" }, false, Found, "offscreen", No,
            TLine::Silent);
        Row("wayland with its compositor", None, { "QT_QPA_PLATFORM=wayland" }, true,
            Wayland ? Found : Cannot, WaylandName, No, Wayland ? TLine::Silent : TLine::Advice,
            Wayland ? No : QByteArray("\"wayland\""));
        Row("a list's later entry, options kept", None, { "QT_QPA_PLATFORM=wayland;offscreen:fontengine=x" },
            false, Found, "offscreen", "offscreen:fontengine=x", TLine::Silent);
        Row("empty entries skipped as Qt does", None, { "QT_QPA_PLATFORM=;:offscreen" }, false, Found,
            "offscreen", No, TLine::Silent);

        // QT_QPA_PLATFORM that cannot start: the own choice, else advice.
        Row("wayland, no compositor", None, { "QT_QPA_PLATFORM=wayland" }, false, Cannot, No, No,
            TLine::Advice, Wayland ? "no Wayland compositor answers" : "\"wayland\"");
        Row("wayland, a Wayland display whose compositor does not answer", None,
            { "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0", NoX }, false, Cannot, No, No,
            TLine::Advice, Wayland ? "no Wayland compositor answers" : "\"wayland\"");
        Row("wayland;xcb, no compositor and no X server", None, { "QT_QPA_PLATFORM=wayland;xcb", NoX }, false,
            Cannot, No, No, TLine::Advice, "no X server answers on DISPLAY");
        Row("nonsense", None, { "QT_QPA_PLATFORM=nonsense", NoX }, false, Cannot, No, No, TLine::Advice,
            "\"nonsense\"");
        Row("nonsense beside a Wayland compositor", None, { "QT_QPA_PLATFORM=nonsense" }, true,
            Wayland ? Found : Cannot, WaylandName, WaylandName, Wayland ? TLine::Fallback : TLine::Advice,
            "\"nonsense\"");
        Row("no name in it", None, { "QT_QPA_PLATFORM=;:" }, false, Cannot, No, No, TLine::Advice,
            "names no platform");
        Row("xcb, no X server", None, { "QT_QPA_PLATFORM=xcb", NoX }, false, Cannot, No, No, TLine::Advice,
            "no X server answers on DISPLAY");
        // Where the shared Qt has no plugin folder the advice names the
        // Debian package; a static Qt has nothing to install.
        Row("wayland, its plugin not installed", None, { "QT_QPA_PLATFORM=wayland" }, true, Cannot, No, No,
            TLine::Advice, Static ? QByteArray("\"wayland\"") : QByteArray("install qt6-wayland (Debian)"),
            true);
#endif
    }
    void ChoosesThePlatform()
    {
        QFETCH(QByteArrayList, Options);
        QFETCH(QByteArrayList, Environment);
        QFETCH(bool, Compositor);
        QFETCH(bool, NoPluginFolders);
        QFETCH(TDisplay, Offered);
        QFETCH(QByteArray, Platform);
        QFETCH(QByteArray, Variable);
        QFETCH(TLine, Line);
        QFETCH(QByteArray, Why);
        const DisplayEnvironment Env(Environment);
#ifndef Q_OS_WIN
        std::optional<FakeCompositor> Wayland;
        if (Compositor) {
            Wayland.emplace(Env.Runtime());
            QVERIFY(Wayland->Listening());
        }
#else
        QVERIFY(!Compositor);
#endif
        std::optional<WithoutPluginFolders> Plugins;
        if (NoPluginFolders)
            Plugins.emplace();
        std::vector<const char*> Argv { "tintbox" };
        for (const QByteArray& Option : Options)
            Argv.push_back(Option.constData());

        const TDisplayChoice Choice = ChooseDisplay(int(Argv.size()), Argv.data());
        QCOMPARE(Choice.Offered, Offered);
        QCOMPARE(Choice.Platform, Platform);
        QCOMPARE(Choice.Variable, Variable);
        switch (Line) {
        case TLine::Silent:
            QCOMPARE(Choice.Line, QByteArray());
            break;
        case TLine::NoDisplay:
            QVERIFY(!NoDisplayMessage(Offered).isEmpty());
            QCOMPARE(Choice.Line, NoDisplayMessage(Offered));
            break;
        case TLine::Fallback:
        case TLine::Advice: {
            // One line that names the variable with its value, why it cannot
            // start, and then what the program does or the user can.
            const QByteArray Named
                = "tintbox: QT_QPA_PLATFORM=" + qgetenv("QT_QPA_PLATFORM") + " cannot start";
            QVERIFY2(Choice.Line.startsWith(Named), Choice.Line.constData());
            QVERIFY2(Choice.Line.contains(Why), Choice.Line.constData());
            QCOMPARE(Choice.Line.count('\n'), 1);
            const QByteArray End = Line == TLine::Fallback ? "; falling back to " + Platform + "\n"
                                                           : QByteArray("unset QT_QPA_PLATFORM\n");
            QVERIFY2(Choice.Line.endsWith(End), Choice.Line.constData());
            break;
        }
        }
    }

    // The line never breaks, whatever the variable holds.
    void ShowsTheVariableOnOneLine()
    {
        const DisplayEnvironment Env({ "QT_QPA_PLATFORM=two\nlines", "DISPLAY=:987" });
        const char* Argv[] { "tintbox" };
        const TDisplayChoice Choice = ChooseDisplay(1, Argv);
        QCOMPARE(Choice.Line.count('\n'), 1);
        QVERIFY2(Choice.Line.contains("QT_QPA_PLATFORM=two?lines "), Choice.Line.constData());
    }

    // A static Qt's plugins are linked in: the test links the offscreen one
    // besides the default (windows, xcb) and, on Linux, the compose input
    // context, whose key is no platform's (tests/platform/CMakeLists.txt).
    // A shared Qt links none.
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
