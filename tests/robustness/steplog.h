// SPDX-License-Identifier: MIT
// The steps of a random walk, for the report of a failure: one text, built
// as the steps are taken, which a failed check, an assertion (qFatal) and a
// crash (SIGSEGV, SIGABRT: under the sanitizers after their own report)
// write to the standard error stream as it stands. The signal handler only
// writes that text with the system call; it allocates nothing.
#pragma once

#include <QString>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace randomuse {

class StepLog {
public:
    // Numbers and adds a step: "     7 dialog: click on OK".
    static void Add(const QString& Where, const QString& What)
    {
        ++FCount;
        Text() += QStringLiteral("\n%1 %2: %3").arg(FCount, 6).arg(Where, What).toStdString();
    }
    // Adds What to the last step.
    static void Note(const QString& What) { Text() += " " + What.toStdString(); }
    static int Count() { return FCount; }

    // Once: a failed check that ends in a crash reports the steps only once.
    static void Dump()
    {
        static volatile std::sig_atomic_t Dumped = 0;
        if (Dumped)
            return;
        Dumped = 1;
        constexpr std::string_view Heading = "\nSteps that led here:";
        Write(Heading.data(), Heading.size());
        Write(Text().data(), Text().size());
        Write("\n", 1);
    }

    // From now on a fatal message or signal writes the steps first.
    static void InstallCrashReport()
    {
        Text(); // made (and its room taken) before any handler can need it
        PreviousAbort() = std::signal(SIGABRT, OnFatalSignal);
        PreviousSegv() = std::signal(SIGSEGV, OnFatalSignal);
        PreviousHandler() = qInstallMessageHandler(OnMessage);
    }

private:
    using SignalHandler = void (*)(int);

    static std::string& Text()
    {
        static std::string Steps = [] {
            std::string Reserved;
            Reserved.reserve(1 << 20);
            return Reserved;
        }();
        return Steps;
    }
    static SignalHandler& PreviousAbort()
    {
        static SignalHandler Handler = SIG_DFL;
        return Handler;
    }
    static SignalHandler& PreviousSegv()
    {
        static SignalHandler Handler = SIG_DFL;
        return Handler;
    }
    static QtMessageHandler& PreviousHandler()
    {
        static QtMessageHandler Handler = nullptr;
        return Handler;
    }

    static void Write(const char* Data, std::size_t Left)
    {
        while (Left > 0) {
#ifdef _WIN32
            const int Written = ::_write(2, Data, static_cast<unsigned>(Left));
#else
            const ssize_t Written = ::write(2, Data, Left);
#endif
            if (Written <= 0)
                return;
            Data += Written;
            Left -= static_cast<std::size_t>(Written);
        }
    }

    // Writes the steps, then lets the signal take its earlier course.
    static void OnFatalSignal(int Signal)
    {
        Dump();
        std::signal(Signal, Signal == SIGABRT ? PreviousAbort() : PreviousSegv());
        std::raise(Signal);
    }

    static void OnMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
    {
        // What the offscreen platform says at every raise and popup; it cannot
        // do either and the walk does not rely on them. Thousands of these
        // lines would bury the report.
        if (Type == QtWarningMsg
            && (Message == QLatin1String("This plugin does not support raise()")
                || Message == QLatin1String("This plugin does not support grabbing the keyboard")))
            return;
        if (Type == QtFatalMsg)
            Dump();
        if (PreviousHandler())
            PreviousHandler()(Type, Context, Message);
    }

    static inline int FCount = 0;
};

} // namespace randomuse
