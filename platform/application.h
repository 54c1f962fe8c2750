// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The application object: owns the program's forms, runs the event loop and
// ends the program when the main window closes.
//
// - CreateForm creates the forms in the order called; the first one is the
//   main window. All live until the application object is destroyed (in the
//   reverse order of creation), and each global that CreateForm filled is
//   cleared then.
// - Run shows the main window, processes events until the main window is
//   closed by any means (close box, Alt+F4, the window manager's Close,
//   close() from code) or Terminate is called, hides all forms and returns
//   the exit code, 0. A Qt::Tool main window ends the loop too, which Qt's
//   own last-window rule does not do.
// - An exception that escapes an event handler is shown in a message box
//   (HandleException, in platform/events.h) and the event loop goes on. The
//   platform catches it where it raises the handler; notify catches any
//   other as a last resort.
// - Platform choice: on a Wayland desktop that also offers X11 (XWayland),
//   the X11 platform is used, since only there a program can place its
//   windows and keep one above the others; an explicit QT_QPA_PLATFORM or
//   -platform argument wins.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& Argc, char** Argv);
    ~TApplication() override;

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates a form of class T, owned by the application, and stores it in
    // Reference. The form is not shown.
    template <class T> void CreateForm(T*& Reference)
    {
        Reference = new T(nullptr);
        AddForm(Reference, [&Reference] { Reference = nullptr; });
    }

    QWidget* MainForm() const { return FMainForm; }

    int Run();
    // Ends the event loop as closing the main window does.
    void Terminate();

    // Shows the text of an exception that escaped a handler in a modal
    // message box (object name "ExceptionBox"); one box at a time.
    void ShowException(const QString& Message);

    bool notify(QObject* Receiver, QEvent* Event) override;

    // The platform the environment calls for: "xcb" when a Wayland display
    // and an X11 display are both at hand and no platform was chosen
    // explicitly; empty when Qt's own choice stands (always on Windows).
    static QByteArray PreferredPlatform();

private:
    struct FormEntry {
        QWidget* Form;
        std::function<void()> ClearReference;
    };

    void AddForm(QWidget* Form, std::function<void()> ClearReference);
    void DestroyForms();
    static int& SelectPlatform(int& Argc, char** Argv);

    std::vector<FormEntry> FForms;
    QWidget* FMainForm = nullptr;
    bool FShowingException = false;
};

// The one application object while it exists, else null.
extern TApplication* Application;
