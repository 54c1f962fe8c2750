// SPDX-License-Identifier: MIT
// The program's two forms for a test, made as the program's entry makes
// them, and the test main that gives them their application object.
//
//  ProgramForms            Create() makes Form1 (the main window) and then
//                          GetColorForm through the application object, as
//                          app/main.cpp does, and fails the running test
//                          when a signal binding of either form did not
//                          connect (Qt only warns "QObject::connect: ...";
//                          such a warning fails the test until the end of
//                          the running test function), and then deletes
//                          them again. Its failures point to the caller.
//                          Destroy(), also run by the destructor, has the
//                          application object delete them, which clears
//                          both globals.
//  TINTBOX_TEST_MAIN(Test) QTEST_MAIN with the program's TApplication in
//                          place of a plain QApplication.
#pragma once

#include "common/report.h"
#include "platform/application.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QRegularExpression>
#include <QTest>

namespace testing {

class ProgramForms {
public:
    ProgramForms() = default;
    ~ProgramForms() { Destroy(); }
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    void Create(Here Where = Here::current())
    {
        TINTBOX_VERIFY2_AT(Where, Application != nullptr, "the test needs TINTBOX_TEST_MAIN");
        TINTBOX_VERIFY_AT(Where, Form1 == nullptr && GetColorForm == nullptr);
        const bool FailedBefore = QTest::currentTestFailed();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QObject::connect")));
        Application->CreateForm(Form1);
        Application->CreateForm(GetColorForm);
        FCreated = true;
        // A failed init() skips cleanup(): the forms go at once, so that the
        // next test does not find them.
        if (!FailedBefore && QTest::currentTestFailed()) {
            Destroy();
            TINTBOX_FAIL_AT(Where, "the forms were made with a signal binding that did not connect");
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
    bool FCreated = false;
};

} // namespace testing

// Qt Test's usual main for widgets (QTEST_MAIN): the application object,
// at 96 dots per inch whatever the screen says, then the test object.
#define TINTBOX_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        TApplication App(argc, argv);                                                                        \
        App.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject Test;                                                                                     \
        return QTest::qExec(&Test, argc, argv);                                                              \
    }
