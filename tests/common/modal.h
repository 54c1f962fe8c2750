// SPDX-License-Identifier: MIT
// Driving modal windows from a test as a user would, and catching the
// windows a test left open.
//
// A modal run (TForm::ShowModal, QDialog::exec, a query box) blocks the test
// function, so what the user does inside it is scheduled before the run
// starts and runs from the run's own event loop. A step must be posted after
// the step that starts the run, if that is posted too.
//
//  WhenModal(Step)            Step runs from the next event loop, the modal
//                             run started right after the call. Step begins
//                             with a QTRY_ check that the expected window is
//                             the active modal one. When the test has failed
//                             once Step returns, every modal window is
//                             closed (CloseAllModals), so a failure ends the
//                             runs instead of leaving them waiting for input.
//  WhenModal(Window, Actions) WhenModal(Step) for one window: waits until
//                             Window (a pointer, or a getter asked afresh
//                             while waiting, so the window may be created
//                             inside the run) is the active modal window and
//                             runs Actions on it. If the window is still the
//                             open modal one afterwards and not ending already
//                             (a TForm with its modal result set ends its run
//                             only once the actions return; actions that end
//                             the run otherwise set EndsOtherwise), it is
//                             closed and LeftOpen is set. The returned
//                             ModalScript tells the test what happened.
//  WindowWatch                the one watch on windows being shown: each
//                             expected window gets its session from inside
//                             its modal run; a strict watch also refuses
//                             (records and closes) any other window.
//  WhenShown(Which, Step)     WhenModal(Step), armed for when a top-level
//                             window matching Which (the window, its object
//                             name or a predicate) is shown, also one shown
//                             later in the test (a result box after a
//                             dialog), on an application-wide WindowWatch;
//                             DropPendingWatchers() removes the ones whose
//                             window never came.
//  ActiveModalNamed(Name)     the active modal window if it has that object
//                             name, else null.
//  WaitActive(Window)         waits until Window is the active window; false
//                             if it is not within Qt Test's usual wait.
//  CloseAllModals()           closes every modal window, innermost first.
//  TakeLeakedWindows(Allowed) for cleanup(): the visible top-level windows
//                             other than Allowed, as "class objectName"; they
//                             are closed (modal ones) and hidden, so that a
//                             cleanup() that fails on them, naming them,
//                             leaves a clean screen for the next test.
//  VerifyNoLeakedWindows()    the usual cleanup(): fails the test when
//                             TakeLeakedWindows() finds any, naming them.
#pragma once

#include "platform/form.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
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

inline void WhenModal(std::function<void()> Step)
{
    QTimer::singleShot(0, qApp, [Step = std::move(Step)] {
        Step();
        if (QTest::currentTestFailed())
            CloseAllModals();
    });
}

// What became of one window given to WhenModal(Window, Actions).
struct ModalScript {
    bool Reached = false; // the window became the modal one
    bool LeftOpen = false; // it was still open after the actions and was closed
    // Set by actions that end the run in a way the window cannot show before
    // they return (telling the application to exit): no closing then.
    bool EndsOtherwise = false;
};

inline std::shared_ptr<ModalScript> WhenModal(
    std::function<QWidget*()> Window, std::function<void(QWidget*)> Actions)
{
    auto Script = std::make_shared<ModalScript>();
    WhenModal([Script, Window = std::move(Window), Actions = std::move(Actions)] {
        [&] {
            QTRY_VERIFY(Window() && QApplication::activeModalWidget() == Window());
            Script->Reached = true;
            Actions(Window());
        }();
        QWidget* Open = Window();
        const auto* Form = qobject_cast<const TForm*>(Open);
        const bool Ending = Form && Form->ModalResult() != mrNone;
        if (Open && Open->isVisible() && QApplication::activeModalWidget() == Open && !Ending
            && !Script->EndsOtherwise) {
            Script->LeftOpen = true;
            Open->close();
        }
    });
    return Script;
}

inline std::shared_ptr<ModalScript> WhenModal(QWidget* Window, std::function<void(QWidget*)> Actions)
{
    return WhenModal([Window] { return Window; }, std::move(Actions));
}

// Watches the top-level windows that are shown (popups and tool tips aside)
// and gives each expected one its session, run from inside the window's
// modal run. Expectations are matched in the order given.
//
// With Others::Ignored a shown window that no expectation waits for is left
// alone, and any waiting expectation may take a window (several may wait for
// different windows at once); the session runs as WhenModal(Step) does.
// With Others::Refused only the first waiting expectation may take a window:
// any other window shown (except those exempted, such as a main window the
// test keeps open) is recorded in Violations and closed, so that a fault
// cannot hang a long run, and the session runs as WhenModal(Window, Actions),
// which closes a window its session left open.
class WindowWatch : public QObject {
public:
    enum class Others { Ignored, Refused };

    explicit WindowWatch(Others What = Others::Ignored, QObject* Parent = nullptr)
        : QObject(Parent)
        , FOthers(What)
    {
        qApp->installEventFilter(this);
    }
    ~WindowWatch() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Name says what is awaited, for the reports.
    void Expect(const QString& Name, std::function<bool(const QWidget*)> Matches,
        std::function<void(QWidget*)> Session)
    {
        FExpected.push_back({ Name, std::move(Matches), std::move(Session) });
    }
    void Exempt(const QWidget* Window) { FExempt.insert(Window); }

    bool Pending() const { return !FExpected.empty(); }
    QString PendingName() const { return FExpected.empty() ? QString() : FExpected.front().Name; }
    // Drops the expectations whose window never came; returns how many.
    int DropPending()
    {
        const int Count = int(FExpected.size());
        FExpected.clear();
        return Count;
    }

    // The windows refused, as "unexpected window Class "Title" (expected:
    // Name)", followed by Where() if that is set.
    QStringList Violations;
    std::function<QString()> Where;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Show || !Watched->isWidgetType())
            return false;
        auto* Window = static_cast<QWidget*>(Watched);
        if (!Window->isWindow() || FExempt.contains(Window))
            return false;
        const Qt::WindowType Type = Window->windowType();
        if (Type == Qt::Popup || Type == Qt::ToolTip)
            return false;
        const std::size_t Candidates
            = FOthers == Others::Refused ? qMin<std::size_t>(1, FExpected.size()) : FExpected.size();
        for (std::size_t I = 0; I < Candidates; ++I)
            if (FExpected[I].Matches(Window)) {
                Expectation Next = std::move(FExpected[I]);
                FExpected.erase(FExpected.begin() + std::ptrdiff_t(I));
                if (FOthers == Others::Refused)
                    WhenModal(Window, std::move(Next.Session));
                else
                    WhenModal([Window, Session = std::move(Next.Session)] { Session(Window); });
                return false;
            }
        if (FOthers == Others::Ignored)
            return false;
        QString Violation
            = QStringLiteral("unexpected window %1 \"%2\" (expected: %3)")
                  .arg(QString::fromLatin1(Window->metaObject()->className()), Window->windowTitle(),
                      FExpected.empty() ? QStringLiteral("none") : PendingName());
        if (Where)
            Violation += QLatin1Char(' ') + Where();
        Violations << Violation;
        const QPointer<QWidget> Stray = Window;
        QTimer::singleShot(0, [Stray] {
            if (!Stray)
                return;
            if (auto* Dialog = qobject_cast<QDialog*>(Stray.data()))
                Dialog->reject();
            else
                Stray->close();
        });
        return false;
    }

private:
    struct Expectation {
        QString Name;
        std::function<bool(const QWidget*)> Matches;
        std::function<void(QWidget*)> Session;
    };

    Others FOthers;
    std::vector<Expectation> FExpected;
    QSet<const QWidget*> FExempt;
};

// The watch behind WhenShown, one for the application.
inline WindowWatch& ShownWatch()
{
    static QPointer<WindowWatch> Watch;
    if (!Watch)
        Watch = new WindowWatch(WindowWatch::Others::Ignored, qApp);
    return *Watch;
}

inline void WhenShown(std::function<bool(const QWidget*)> Matches, std::function<void()> Step)
{
    ShownWatch().Expect(
        QStringLiteral("a window"), std::move(Matches), [Step = std::move(Step)](QWidget*) { Step(); });
}

inline void WhenShown(const QWidget* Window, std::function<void()> Step)
{
    WhenShown([Window](const QWidget* W) { return W == Window; }, std::move(Step));
}

inline void WhenShown(const QString& Name, std::function<void()> Step)
{
    WhenShown([Name](const QWidget* W) { return W->objectName() == Name; }, std::move(Step));
}

// Returns how many watchers there were.
inline int DropPendingWatchers()
{
    return ShownWatch().DropPending();
}

inline QWidget* ActiveModalNamed(const QString& Name)
{
    QWidget* Modal = QApplication::activeModalWidget();
    return Modal != nullptr && Modal->objectName() == Name ? Modal : nullptr;
}

inline bool WaitActive(QWidget* Window)
{
    return QTest::qWaitFor([Window] { return QApplication::activeWindow() == Window; });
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

inline void VerifyNoLeakedWindows()
{
    const QStringList Leaked = TakeLeakedWindows();
    QVERIFY2(Leaked.isEmpty(), qPrintable(Leaked.join(QStringLiteral(", "))));
}

} // namespace testing
