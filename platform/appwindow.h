// SPDX-License-Identifier: MIT
// The application window of the program on Windows, and the one rule of
// who owns which of the program's windows there.
//
// On Windows a program has one window of its own that is no form: the
// application window. It is shown but has no size, so nothing of it is seen
// but its task-bar entry (and its Alt+Tab entry), which it alone has: it is
// the one window of the program that is unowned and no tool window. It
// owns every form and every box of the program, so that
//  - the main window, a tool window, has no entry of its own;
//  - the dialogs are siblings of the main window, not windows it owns, so a
//    main window kept on top stays above them (Windows keeps an owned window
//    above its owner whatever the owner's stacking);
//  - a modal run disables the entry too (TModalBlock, platform/modal.h).
// Its entry does what the user asks of a program's entry: a click activates
// the program's form that takes commands (the topmost enabled one), Minimize
// hides all its windows and Restore brings them back (Windows hides and
// shows a minimised owner's windows), and Close runs the command its maker
// gives it (the application object's: it closes the main window).
//
// Elsewhere there is no such window: the window manager gives each window
// its entry and its place.
#pragma once

#include <Qt>

#include <functional>
#include <memory>

class QWindow;

// Who owns a top-level window of Qt's on Windows, by its window type:
//  - the application window owns every window that takes the activation:
//    a form (a Qt::Window, a Qt::Tool main window, a Qt::Dialog), a box
//    (Qt::Dialog), whatever its parent says: none of the program's windows
//    owns another, so none is kept above another by ownership;
//  - Qt's popups (menus, tool tips, a splash screen) stay nobody's, as Qt's
//    windows platform makes them: it keeps them top-most by themselves.
// The Windows colour dialog is not Qt's: its call names its owner, the form
// that runs it (platform/colordialog_win.cpp), which disables only that.
enum class TWindowOwner { None, ApplicationWindow };
TWindowOwner OwnerOnWindows(Qt::WindowType Type);

// Takes Window (a shown top-level window of Qt's) out of the top-most band
// of the stacking, on Qt's windows platform; nothing elsewhere. Qt's own
// request (HWND_NOTOPMOST with SWP_NOOWNERZORDER) is one that Wine does not
// follow, and Wine turns the request without that flag, for an owned
// window, into "just above the owner", which keeps it top-most: the request
// is made while the window has no owner, which it then gets back.
void LeaveTopmost(QWindow* Window);

// The application window, for as long as the object lives. Make gives one
// on Qt's windows platform and nothing elsewhere (also on Qt's offscreen
// platform under Windows, which has no native windows). Close is what the
// entry's Close command does, called from the event loop (not from inside
// the window procedure), so that a Qt handler may run in it; it may be
// called while a modal run has the window disabled.
class TApplicationWindow {
public:
    using TCommand = std::function<void()>;

    virtual ~TApplicationWindow() = default;
    static std::unique_ptr<TApplicationWindow> Make(TCommand Close);

protected:
    TApplicationWindow() = default;
};
