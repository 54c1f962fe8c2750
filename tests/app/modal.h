#pragma once

// Helpers for driving modal windows from a test and for catching windows
// that a test left open.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testing {

// Closes every modal window still open, innermost first: the way out of a
// failed step, so a failure never leaves a modal loop waiting for input.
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

// Runs Step from the event loop that the code under test is about to enter
// (a modal run started right after this call). Step begins with a QTRY_
// check that the expected modal window is active; when any check of Step
// fails, all modal windows are closed so the test goes on to report it.
inline void WhenModal(std::function<void()> Step)
{
    QTimer::singleShot(0, qApp, [Step = std::move(Step)] {
        Step();
        if (QTest::currentTestFailed())
            CloseAllModals();
    });
}

// Runs Step from the event loop of Window once it has been shown: for a
// modal window that is its own modal loop, entered right after the showing.
// A window that is shown at some later point in the test (a result box
// after a dialog) is caught as well. Step begins with a QTRY_ check that
// Window is the active modal window; a failed check closes all modal
// windows, as with WhenModal.
inline void WhenShown(std::function<bool(const QWidget*)> Matches, std::function<void()> Step)
{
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

// Drops the watchers whose window never came (after a failed test), so they
// cannot act in the next one. Returns how many there were.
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

inline void WhenShown(const QWidget* Window, std::function<void()> Step)
{
    WhenShown([Window](const QWidget* W) { return W == Window; }, std::move(Step));
}

inline void WhenShown(const QString& Name, std::function<void()> Step)
{
    WhenShown([Name](const QWidget* W) { return W->objectName() == Name; }, std::move(Step));
}

// The modal window that is active now, if it has the given object name.
inline QWidget* ActiveModalNamed(const QString& Name)
{
    QWidget* Modal = QApplication::activeModalWidget();
    return Modal != nullptr && Modal->objectName() == Name ? Modal : nullptr;
}

// Visible top-level windows other than the allowed ones, by class and
// name; they are hidden (modal ones closed first), so that a cleanup() that
// fails on them leaves a clean screen for the next test.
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

} // namespace testing
