// SPDX-License-Identifier: MIT
// A private X session for the tests that need a real X server: Xvfb on a
// display it chooses itself among the free ones (-displayfd), and the
// openbox window manager where stacking, frames and focus matter. The
// scripts' counterpart is tests/common/xsession.sh.
//
//  XSession::Start(Screen)   starts Xvfb with one screen (e.g. "1280x1024x24")
//                            and returns once it takes clients; false, with
//                            Error set, when it does not.
//  StartWindowManager()      (re)starts openbox and returns once it has
//                            taken the screen (announced itself on the root
//                            window); openbox that gives up at once is
//                            started again, a few times.
//  Display(), Environment()  the display (":N") and the system environment
//                            with DISPLAY set to it (and no Wayland).
//  SetHome(Folder)           HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR of
//                            Environment() (openbox's included), so that
//                            nothing of the user's is read or written.
//  Stop(), the destructor    stops openbox and then Xvfb, the processes this
//                            object started, by their process ids.
//  StopProcess(P)            ends one process a test started.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>

#include <memory>

namespace testing {

// Ends a process that a test started (SIGTERM, then SIGKILL after 5 s) and
// drops it; nothing when there is none.
inline void StopProcess(std::unique_ptr<QProcess>& P)
{
    if (P && P->state() != QProcess::NotRunning) {
        P->terminate();
        if (!P->waitForFinished(5000)) {
            P->kill();
            P->waitForFinished();
        }
    }
    P.reset();
}

class XSession {
public:
    XSession() = default;
    ~XSession() { Stop(); }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Start(const QString& Screen)
    {
        Stop();
        FServer = std::make_unique<QProcess>();
        FServer->setProcessChannelMode(QProcess::SeparateChannels);
        FServer->setStandardErrorFile(QProcess::nullDevice());
        // Xvfb writes the display number it took to the descriptor given,
        // here its standard output, once it accepts clients.
        FServer->start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), Screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-noreset") });
        if (!FServer->waitForStarted()) {
            Error = QStringLiteral("Xvfb did not start");
            FServer.reset();
            return false;
        }
        QByteArray Number;
        while (!Number.contains('\n') && FServer->state() == QProcess::Running
            && FServer->waitForReadyRead(20000))
            Number += FServer->readAllStandardOutput();
        if (!Number.contains('\n')) {
            Error = QStringLiteral("Xvfb did not report a display");
            Stop();
            return false;
        }
        FDisplay = QLatin1Char(':') + QString::fromLatin1(Number.trimmed());
        return true;
    }

    bool StartWindowManager(int Attempts = 3)
    {
        for (int Attempt = 0; Attempt < Attempts; ++Attempt) {
            StopProcess(FWindowManager);
            FWindowManager = std::make_unique<QProcess>();
            FWindowManager->setProcessEnvironment(Environment());
            FWindowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            FWindowManager->start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
            if (!FWindowManager->waitForStarted())
                continue;
            // A window mapped before openbox announces itself would never be
            // managed.
            for (int Try = 0; Try < 400 && FWindowManager->state() == QProcess::Running; ++Try) {
                if (WindowManagerReady())
                    return true;
                QThread::msleep(50);
            }
        }
        Error = QStringLiteral("openbox did not take the screen on %1").arg(FDisplay);
        return false;
    }

    QString Display() const { return FDisplay; }
    void SetHome(const QString& Folder) { FHome = Folder; }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.insert(QStringLiteral("DISPLAY"), FDisplay);
        Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!FHome.isEmpty())
            for (const char* Name : { "HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" })
                Env.insert(QLatin1String(Name), FHome);
        return Env;
    }

    void Stop()
    {
        StopProcess(FWindowManager);
        StopProcess(FServer);
        FDisplay.clear();
    }

    QString Error;

private:
    bool WindowManagerReady() const
    {
        QProcess Probe;
        Probe.setProcessEnvironment(Environment());
        Probe.start(
            QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
        return Probe.waitForFinished() && Probe.readAllStandardOutput().contains("window id");
    }

    std::unique_ptr<QProcess> FServer;
    std::unique_ptr<QProcess> FWindowManager;
    QString FDisplay;
    QString FHome;
};

} // namespace testing
