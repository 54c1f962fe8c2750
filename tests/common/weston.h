// SPDX-License-Identifier: MIT
// A Wayland display for a test that runs the program on one: Weston's
// headless compositor (Debian: weston), in a runtime folder of its own so
// that no desktop's compositor is met, listening on the socket Socket there
// once Start has returned true, and stopped (by its process) with the
// object.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class Weston {
public:
    Weston() = default;
    ~Weston()
    {
        if (FProcess.state() == QProcess::NotRunning)
            return;
        FProcess.terminate();
        if (!FProcess.waitForFinished(10000)) {
            FProcess.kill();
            FProcess.waitForFinished();
        }
    }
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    // Starts Weston and waits for its socket; false if either fails.
    bool Start()
    {
        if (!QFile::setPermissions(
                Runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
        FProcess.setProcessEnvironment(Env);
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start(QStringLiteral("weston"),
            { QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + Socket(),
                QStringLiteral("--idle-time=0") });
        if (!FProcess.waitForStarted())
            return false;
        const QString Path = QDir(Runtime()).filePath(Socket());
        return QTest::qWaitFor([&Path] { return QFileInfo::exists(Path); }, 20000);
    }

    // The folder for XDG_RUNTIME_DIR, and the name for WAYLAND_DISPLAY.
    QString Runtime() const { return FRuntime.path(); }
    static QString Socket() { return QStringLiteral("tintbox-test"); }

private:
    QTemporaryDir FRuntime;
    QProcess FProcess;
};
