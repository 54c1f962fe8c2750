// SPDX-License-Identifier: MIT
// The built program as a process, where no display is needed: without any
// graphical display it says so in one line and exits non-zero.

#include <QProcess>
#include <QtTest>

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void WithoutADisplaySaysSoInOneLine_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no DISPLAY") << QString();
        // a display number no X server of this machine listens on
        QTest::newRow("unreachable DISPLAY") << QStringLiteral(":987");
    }

    void WithoutADisplaySaysSoInOneLine()
    {
        QFETCH(QString, display);
        QProcess Program;
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.remove(QStringLiteral("DISPLAY"));
        Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!display.isEmpty())
            Env.insert(QStringLiteral("DISPLAY"), display);
        Program.setProcessEnvironment(Env);
        Program.start(QStringLiteral(TINTBOX_EXE), {});
        QVERIFY(Program.waitForFinished(30000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 1);
        const QByteArray Err = Program.readAllStandardError();
        QCOMPARE(Err.count('\n'), 1);
        QVERIFY2(Err.contains("display"), Err.constData());
        QVERIFY(Program.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
