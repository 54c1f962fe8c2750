// SPDX-License-Identifier: MIT
// How a shared helper fails the running test: at the line of the test that
// called it, not at its own, so that the report points into the test as a
// QVERIFY written there would. A helper that can fail takes the caller's
// place as its last parameter, defaulted, which the caller never writes:
//
//     void Confirm(testing::Here Where = testing::Here::current());
//
//  FailAt(Message, Where)          the failure, as QFAIL reports it.
//  VerifyAt(Ok, Statement, Description, Where)
//                                  the check, as QVERIFY2 makes it; false
//                                  when it failed.
//  TINTBOX_VERIFY_AT(Where, Statement)
//  TINTBOX_VERIFY2_AT(Where, Statement, Description)
//  TINTBOX_FAIL_AT(Where, Message) QVERIFY, QVERIFY2 and QFAIL at Where,
//                                  returning from the helper when they fail.
#pragma once

#include <QTest>

#include <source_location>

namespace testing {

using Here = std::source_location;

inline void FailAt(const char* Message, const Here& Where)
{
    QTest::qFail(Message, Where.file_name(), static_cast<int>(Where.line()));
}

inline bool VerifyAt(bool Ok, const char* Statement, const char* Description, const Here& Where)
{
    return QTest::qVerify(Ok, Statement, Description, Where.file_name(), static_cast<int>(Where.line()));
}

} // namespace testing

#define TINTBOX_VERIFY2_AT(Where, Statement, Description)                                                    \
    do {                                                                                                     \
        if (!testing::VerifyAt(static_cast<bool>(Statement), #Statement, Description, Where))                \
            return;                                                                                          \
    } while (false)
#define TINTBOX_VERIFY_AT(Where, Statement) TINTBOX_VERIFY2_AT(Where, Statement, "")
#define TINTBOX_FAIL_AT(Where, Message)                                                                      \
    do {                                                                                                     \
        testing::FailAt(Message, Where);                                                                     \
        return;                                                                                              \
    } while (false)
