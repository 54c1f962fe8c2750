// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QWidget;
class TApplicationWindow;

// The application object: owns the program's forms, runs the event loop and
// ends the program when the main window closes.
//
// - CreateForm creates the forms in the order called; the first one is the
//   main window. All live until the application object is destroyed (in the
//   reverse order of creation). The application owns the forms, not the
//   variables they were stored in: a unit whose global names its form clears
//   that global as the form is destroyed (~TForm1, ~TGetColorForm).
// - Run shows the main window, processes events until the main window is
//   closed by any means (close box, Alt+F4, the window manager's Close,
//   close() from code) or Terminate is called, hides all forms and returns
//   the exit code, 0. A Qt::Tool main window ends the loop too, which Qt's
//   own last-window rule does not do.
// - An exception that escapes an event handler is shown in a message box and
//   the event loop goes on: while it lives the application is the handler of
//   the platform's event boundary (SetEventErrorHandler, platform/events.h),
//   which shows the text by ShowException; notify catches any other as a
//   last resort.
// - What the program's windows tell assistive technology is the platform's
//   (platform/accessibility.h): the application installs its interfaces.
// - The Qt platform is the one the environment names when it is made: the
//   program puts its choice there first (ChooseDisplay, platform/display.h;
//   app/main.cpp).
// - On Windows it makes the application window before the first form
//   (platform/appwindow.h): the program's task-bar entry, and the owner of
//   every form and box; it lives until the application object is destroyed,
//   after the forms. Its Close closes the main window as the close box does,
//   unless a modal run has the main window disabled.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& Argc, char** Argv);
    ~TApplication() override;

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates a form of class T, owned by the application, and stores it in
    // Reference. The form is not shown. Reference is written once, here:
    // the application keeps no hold on it, so it may be any variable.
    template <class T> void CreateForm(T*& Reference)
    {
        Reference = new T(nullptr);
        AddForm(Reference);
    }

    QWidget* MainForm() const { return FMainForm.data(); }

    // The program's icon, which the main window carries already. On Windows
    // nothing more: the application window's entry shows the icon of the
    // program's file (platform/appwindow.h), the main window is a tool
    // window, whose caption shows none, and the dialogs have none in their
    // caption. Elsewhere it becomes every window's icon, which the window
    // manager shows for each of them.
    static void SetIcon(const QIcon& Icon);

    int Run();
    // Ends the event loop as closing the main window does.
    void Terminate();

    // Shows the text of an exception that escaped a handler in a modal
    // message box (object name "ExceptionBox"), the program's other windows
    // disabled meanwhile (TModalBlock, platform/modal.h) and the active
    // window given back after it; one box at a time.
    void ShowException(const QString& Message);

    bool notify(QObject* Receiver, QEvent* Event) override;

    // Destroys the forms now, in the reverse order of creation (a form
    // destroyed by other means before is passed over); the next form created
    // becomes the main window. Run and the destructor end with this; a test
    // that makes the program's forms anew calls it.
    void DestroyForms();

private:
    void AddForm(QWidget* Form);

    std::unique_ptr<TApplicationWindow> FApplicationWindow;
    std::vector<QPointer<QWidget>> FForms;
    QPointer<QWidget> FMainForm;
    bool FShowingException = false;
};

// The one application object while it exists, else null.
extern TApplication* Application;
