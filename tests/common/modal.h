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
//  WhenShown(Which, Step)     WhenModal(Step), armed for when a top-level
//                             window matching Which (the window, its object
//                             name or a predicate) is shown, also one shown
//                             later in the test (a result box after a
//                             dialog); DropPendingWatchers() removes the ones
//                             whose window never came.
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
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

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

inline void WhenShown(std::function<bool(const QWidget*)> Matches, std::function<void()> Step)
{
    // Lives until its window is shown or DropPendingWatchers, which finds it
    // by its object name, drops it.
    class Watcher : public QObject {
    public:
        Watcher(std::function<bool(const QWidget*)> M, std::function<void()> S)
            : QObject(qApp)
            , FMatches(std::move(M))
            , FStep(std::move(S))
        {
            setObjectName(QStringLiteral("WhenShownWatcher"));
            qApp->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* Watched, QEvent* Event) override
        {
            if (Event->type() == QEvent::Show && Watched->isWidgetType()) {
                auto* Widget = static_cast<QWidget*>(Watched);
                if (Widget->isWindow() && FMatches(Widget)) {
                    qApp->removeEventFilter(this);
                    WhenModal(std::move(FStep));
                    deleteLater();
                }
            }
            return false;
        }

    private:
        std::function<bool(const QWidget*)> FMatches;
        std::function<void()> FStep;
    };
    new Watcher(std::move(Matches), std::move(Step));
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
    const QList<QObject*> Watchers
        = qApp->findChildren<QObject*>(QStringLiteral("WhenShownWatcher"), Qt::FindDirectChildrenOnly);
    for (QObject* W : Watchers) {
        qApp->removeEventFilter(W);
        delete W;
    }
    return int(Watchers.size());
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
