// SPDX-License-Identifier: MIT
// Driving modal windows from a test as a user would, and catching the
// windows a test left open.
//
// A modal run blocks the test, so what the user does inside it runs from the
// run's own event loop. RunModal starts the run and gives each window its
// actions there, in the way of Qt's own dialog tests:
//
//     TModalResult Got = mrNone;
//     testing::RunModal([&] { Got = Form.ShowModal(); }, &Form,
//         [&](QWidget*) { QTest::mouseClick(Form.Ok, Qt::LeftButton); });
//     QCOMPARE(Got, mrOk);
//
//  RunModal(Start, Steps)   calls Start, which opens modal windows one after
//                           another (a form's ShowModal, a QDialog's exec, a
//                           click on a button that runs one) and returns when
//                           they have closed. Each step names its window and
//                           what the user does in it; its actions run from
//                           inside that window's run once the window is the
//                           active modal window and the active window. The
//                           run must go as scripted, or the test fails,
//                           saying what went wrong:
//                            - a step's window never came (unless the step
//                              says MayCome) or never became active;
//                            - its run went on after its actions: the window
//                              is closed, so that the test ends (a run that
//                              goes on even then stops the test program);
//                            - a window that no step waits for was shown: it
//                              is closed too (popups, tool tips and the
//                              windows already shown when the run began are
//                              left alone);
//                            - the test failed in the actions: every modal
//                              window is closed.
//                           Actions may call RunModal themselves (the colour
//                           chooser from the dialog); the innermost run takes
//                           the windows shown while it lasts. Returns true
//                           when all went as scripted.
//  WaitActive(Window)       waits until Window is the active window; false
//                           if it is not within Qt Test's usual wait.
//  CloseAllModals()         closes every modal window, innermost first.
//  TakeLeakedWindows(Allowed)  for cleanup(): the visible top-level windows
//                           other than Allowed, as "class objectName"; they
//                           are closed (modal ones) and hidden, so that a
//                           cleanup() that fails on them, naming them, leaves
//                           a clean screen for the next test.
//  VerifyNoLeakedWindows()  the usual cleanup(): fails the test when
//                           TakeLeakedWindows() finds any, naming them.
//
// Their failures are reported at the test's line that called them
// (common/report.h).
#pragma once

#include "common/report.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace testing {

inline void CloseAllModals()
{
    for (int Guard = 0; Guard < 10; ++Guard) {
        QWidget* Modal = QApplication::activeModalWidget();
        if (Modal == nullptr)
            return;
        if (auto* Dialog = qobject_cast<QDialog*>(Modal))
            Dialog->reject();
        else
            Modal->close();
        QCoreApplication::processEvents();
    }
}

inline bool WaitActive(QWidget* Window)
{
    return QTest::qWaitFor([Window] { return QApplication::activeWindow() == Window; });
}

// Which window a step is for: the window itself, the object name of one made
// inside the run (the query box), or a test with a name for the reports.
class ModalWindow {
public:
    ModalWindow(const QWidget* Window)
        : FName(Window->objectName().isEmpty() ? QString::fromLatin1(Window->metaObject()->className())
                                               : Window->objectName())
        , FIs([Window](const QWidget* W) { return W == Window; })
    {
    }
    ModalWindow(const QString& ObjectName)
        : FName(ObjectName)
        , FIs([ObjectName](const QWidget* W) { return W->objectName() == ObjectName; })
    {
    }
    ModalWindow(const char* ObjectName)
        : ModalWindow(QString::fromLatin1(ObjectName))
    {
    }
    ModalWindow(QString Name, std::function<bool(const QWidget*)> Is)
        : FName(std::move(Name))
        , FIs(std::move(Is))
    {
    }

    bool Is(const QWidget* Window) const { return FIs(Window); }
    const QString& Name() const { return FName; }

private:
    QString FName;
    std::function<bool(const QWidget*)> FIs;
};

enum StepWindow { MustCome, MayCome };

struct ModalStep {
    ModalWindow Window;
    std::function<void(QWidget*)> Actions;
    StepWindow Comes = MustCome;
};

namespace detail {

// One RunModal while it lasts: watches the windows being shown and gives
// the steps' windows their actions from inside their runs.
class ModalRun : public QObject {
public:
    ModalRun(std::vector<ModalStep> Steps, const Here& Where)
        : FSteps(std::move(Steps))
        , FState(FSteps.size(), State::Waiting)
        , FOuter(Innermost())
        , FWhere(Where)
    {
        for (const QWidget* Window : QApplication::topLevelWidgets())
            if (Window->isVisible())
                FOpenBefore.insert(Window);
        // Checked a moment after the actions: a run that they ended is
        // over once its event loop has had its next turn.
        FLeftOpen.setSingleShot(true);
        connect(&FLeftOpen, &QTimer::timeout, this, &ModalRun::CloseIfLeftOpen);
        Innermost() = this;
        qApp->installEventFilter(this);
    }
    ~ModalRun() override
    {
        qApp->removeEventFilter(this);
        Innermost() = FOuter;
    }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    // After Start has returned: the steps whose window never came.
    void Finish()
    {
        for (std::size_t I = 0; I < FSteps.size(); ++I) {
            if (FState[I] == State::Shown)
                Fail(FSteps[I].Window.Name() + QStringLiteral(" closed before its actions ran"));
            else if (FState[I] == State::Waiting && FSteps[I].Comes == MustCome)
                Fail(FSteps[I].Window.Name() + QStringLiteral(" never came"));
        }
    }
    bool WentAsScripted() const { return !FFailed; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Show || !Watched->isWidgetType() || Innermost() != this)
            return false;
        auto* Window = static_cast<QWidget*>(Watched);
        const Qt::WindowType Type = Window->windowType();
        if (!Window->isWindow() || Type == Qt::Popup || Type == Qt::ToolTip || FOpenBefore.contains(Window))
            return false;
        // The first step still waiting takes it, past steps that may not come.
        for (std::size_t I = 0; I < FSteps.size(); ++I) {
            if (FState[I] != State::Waiting)
                continue;
            if (FSteps[I].Window.Is(Window)) {
                FState[I] = State::Shown;
                FLeftOpen.stop();
                FClosedLeftOpen = false;
                QTimer::singleShot(0, this, [this, I, Guarded = QPointer<QWidget>(Window)] {
                    if (Guarded)
                        Act(I, Guarded);
                });
                return false;
            }
            if (FSteps[I].Comes == MustCome)
                break;
        }
        const QString Class = QString::fromLatin1(Window->metaObject()->className());
        Fail(QStringLiteral("unexpected window %1 \"%2\"").arg(Class, Window->windowTitle()));
        QTimer::singleShot(0, this, [Stray = QPointer<QWidget>(Window)] {
            if (Stray)
                Close(Stray);
        });
        return false;
    }

private:
    enum class State { Waiting, Shown, Done };

    static ModalRun*& Innermost()
    {
        static ModalRun* Run = nullptr;
        return Run;
    }

    static void Close(QWidget* Window)
    {
        if (auto* Dialog = qobject_cast<QDialog*>(Window))
            Dialog->reject();
        else
            Window->close();
    }

    void Fail(const QString& What)
    {
        FFailed = true;
        FailAt(qPrintable(What), FWhere);
    }

    bool IsOpenModal(const QWidget* Window) const
    {
        return Window->isVisible() && QApplication::activeModalWidget() == Window;
    }

    void Act(std::size_t I, QWidget* Window)
    {
        FState[I] = State::Done;
        const ModalStep& Step = FSteps[I];
        if (!QTest::qWaitFor([&] { return IsOpenModal(Window) && QApplication::activeWindow() == Window; })) {
            Fail(Step.Window.Name() + QStringLiteral(" never became the active modal window"));
            CloseAllModals();
            return;
        }
        Step.Actions(Window);
        if (QTest::currentTestFailed()) {
            CloseAllModals();
            return;
        }
        FLastActed = Window;
        FLastName = Step.Window.Name();
        FLeftOpen.start(200);
    }

    // Runs while Start has not returned. A window still open after its
    // actions is closed; a run that goes on even then (its window closed,
    // no next window, Start still waiting) can only hang the test: it is
    // stopped with the reason.
    void CloseIfLeftOpen()
    {
        QWidget* Window = FLastActed.data();
        if (FClosedLeftOpen)
            qFatal("%s:%u: %s: its run went on after the window was closed", FWhere.file_name(),
                static_cast<unsigned>(FWhere.line()), qPrintable(FLastName));
        if (!Window || !IsOpenModal(Window))
            return;
        Fail(FLastName + QStringLiteral(" was still open after its actions"));
        FClosedLeftOpen = true;
        Close(Window);
        FLeftOpen.start(2000);
    }

    std::vector<ModalStep> FSteps;
    std::vector<State> FState;
    ModalRun* FOuter;
    Here FWhere;
    QSet<const QWidget*> FOpenBefore;
    QTimer FLeftOpen;
    QPointer<QWidget> FLastActed;
    QString FLastName;
    bool FClosedLeftOpen = false;
    bool FFailed = false;
};

} // namespace detail

inline bool RunModal(
    const std::function<void()>& Start, std::vector<ModalStep> Steps, Here Where = Here::current())
{
    detail::ModalRun Run(std::move(Steps), Where);
    Start();
    Run.Finish();
    return Run.WentAsScripted();
}

inline bool RunModal(const std::function<void()>& Start, const ModalWindow& Window,
    std::function<void(QWidget*)> Actions, Here Where = Here::current())
{
    return RunModal(Start, { { Window, std::move(Actions) } }, Where);
}

inline QStringList TakeLeakedWindows(const QSet<const QWidget*>& Allowed = {})
{
    QStringList Names;
    const QWidgetList Windows = QApplication::topLevelWidgets();
    for (const QWidget* Window : Windows)
        if (Window->isVisible() && !Allowed.contains(Window))
            Names << (QString::fromLatin1(Window->metaObject()->className()) + QLatin1Char(' ')
                + Window->objectName());
    if (!Names.isEmpty()) {
        CloseAllModals();
        for (QWidget* Window : QApplication::topLevelWidgets())
            if (Window->isVisible() && !Allowed.contains(Window))
                Window->hide();
    }
    return Names;
}

inline void VerifyNoLeakedWindows(Here Where = Here::current())
{
    const QStringList Leaked = TakeLeakedWindows();
    TINTBOX_VERIFY2_AT(Where, Leaked.isEmpty(), qPrintable(Leaked.join(QStringLiteral(", "))));
}

} // namespace testing
