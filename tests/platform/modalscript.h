// Scripting a user inside a modal run.
//
// A modal run (TForm::ShowModal, QDialog::exec) blocks the test function, so
// what the user does inside it is scheduled beforehand: WhenModal posts a
// step that waits until the expected window is the active modal widget and
// then runs the user's actions. If the window is still the modal one after
// the actions and has not been told to end (a form with its modal result
// set ends its run only once the actions return), the step closes it, so
// that the test ends instead of hanging, and records it. A step must be
// posted after the step that starts the run, if that is posted too.
#pragma once

#include "platform/form.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

struct ModalScript {
    bool Reached = false; // the window became the modal one
    bool LeftOpen = false; // it was still open after the actions
    // Set by actions that end the run in a way the window cannot show before
    // they return (telling the application to exit): no closing then.
    bool EndsOtherwise = false;
};

// Window gives the window to wait for (asked afresh while waiting, so that it
// may be created inside the run); Actions gets it.
inline std::shared_ptr<ModalScript> WhenModal(
    std::function<QWidget*()> Window, std::function<void(QWidget*)> Actions)
{
    auto Script = std::make_shared<ModalScript>();
    QTimer::singleShot(0, [Script, Window, Actions] {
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

// For cleanup(): closes every visible top-level window and says whether
// there was one.
inline bool CloseLeakedWindows()
{
    bool Leaked = false;
    for (QWidget* W : QApplication::topLevelWidgets()) {
        if (W->isVisible()) {
            Leaked = true;
            W->close();
        }
    }
    return Leaked;
}

// The window has been shown and is the active one.
inline bool WaitActive(QWidget* Window)
{
    return QTest::qWaitFor([Window] { return QApplication::activeWindow() == Window; });
}
