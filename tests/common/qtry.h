// SPDX-License-Identifier: MIT
// Qt Test's waiting checks, QTRY_VERIFY, QTRY_VERIFY2, QTRY_COMPARE and
// their _WITH_TIMEOUT forms, with the same meaning (the condition is retried while
// events are processed, up to the timeout, 5 s unless given in ms; then
// checked once more by QVERIFY or QCOMPARE), built on QTest::qWaitFor.
// Every Qt test of the project is compiled with this header included first
// (tests/CMakeLists.txt).
//
// Why: Qt 6.8's own QTRY_ macros turn their std::chrono timeout into int
// inside their expansion (QTRY_IMPL in qtestcase.h), which -Wconversion
// reports. Qt's headers are system headers here (-isystem), but GCC puts
// that warning at the macro's use in the test, outside the header (without
// an "in expansion of macro" note), so the system-header exemption does not
// apply and -Werror stops the build. These definitions convert nothing, and
// the test's own condition keeps every warning, which a diagnostic pragma
// around Qt's macro would hide. Qt 6.4's macros convert nothing either way:
// the same definitions serve both, so the tests behave alike on each.
#pragma once

#include <QtTest>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_VERIFY2
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(Condition, TimeoutMs)                                                       \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&]() -> bool { return (Condition); }, TimeoutMs);                             \
        QVERIFY(Condition);                                                                                  \
    } while (false)
#define QTRY_VERIFY(Condition) QTRY_VERIFY_WITH_TIMEOUT(Condition, 5000)

#define QTRY_VERIFY2_WITH_TIMEOUT(Condition, Message, TimeoutMs)                                             \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&]() -> bool { return (Condition); }, TimeoutMs);                             \
        QVERIFY2(Condition, Message);                                                                        \
    } while (false)
#define QTRY_VERIFY2(Condition, Message) QTRY_VERIFY2_WITH_TIMEOUT(Condition, Message, 5000)

#define QTRY_COMPARE_WITH_TIMEOUT(Actual, Expected, TimeoutMs)                                               \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&]() -> bool { return (Actual) == (Expected); }, TimeoutMs);                  \
        QCOMPARE(Actual, Expected);                                                                          \
    } while (false)
#define QTRY_COMPARE(Actual, Expected) QTRY_COMPARE_WITH_TIMEOUT(Actual, Expected, 5000)
