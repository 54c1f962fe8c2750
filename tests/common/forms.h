// SPDX-License-Identifier: MIT
// The program's two forms for a test, made as the program's entry makes
// them, and the test main that gives them their application object.
//
//  ProgramForms            Create() makes Form1 (the main window) and then
//                          GetColorForm through the application object, as
//                          app/main.cpp does, and fails the running test
//                          when a signal binding of either form did not
//                          connect (Qt only warns "QObject::connect: ..."),
//                          and then deletes them again.
//                          Destroy(), also run by the destructor, has the
//                          application object delete them, which clears
//                          both globals.
//  TINTBOX_TEST_MAIN(Test) QTEST_MAIN with the program's TApplication in
//                          place of a plain QApplication.
#pragma once

#include "platform/application.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QStringList>
#include <QTest>

namespace testing {

class ProgramForms {
public:
    ProgramForms() = default;
    ~ProgramForms() { Destroy(); }
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    void Create()
    {
        QVERIFY2(Application != nullptr, "the test needs TINTBOX_TEST_MAIN");
        QVERIFY(Form1 == nullptr && GetColorForm == nullptr);
        BrokenBindings().clear();
        Previous() = qInstallMessageHandler(Record);
        Application->CreateForm(Form1);
        Application->CreateForm(GetColorForm);
        qInstallMessageHandler(Previous());
        FCreated = true;
        // A failed init() skips cleanup(): the forms go at once, so that the
        // next test does not find them.
        if (!BrokenBindings().isEmpty()) {
            Destroy();
            QFAIL(qPrintable(BrokenBindings().join(QLatin1Char('\n'))));
        }
    }

    void Destroy()
    {
        if (!FCreated)
            return;
        FCreated = false;
        Application->DestroyForms();
    }

private:
    static QStringList& BrokenBindings()
    {
        static QStringList Messages;
        return Messages;
    }
    static QtMessageHandler& Previous()
    {
        static QtMessageHandler Handler = nullptr;
        return Handler;
    }
    static void Record(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
    {
        if (Type == QtWarningMsg && Message.startsWith(QLatin1String("QObject::connect")))
            BrokenBindings() << Message;
        if (Previous())
            Previous()(Type, Context, Message);
    }

    bool FCreated = false;
};

} // namespace testing

#define TINTBOX_TEST_MAIN(TestObject)                                                                        \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(TApplication) QTEST_DISABLE_KEYPAD_NAVIGATION)
