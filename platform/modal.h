// SPDX-License-Identifier: MIT
// What every modal window of the platform does around its run (a form's
// ShowModal, the text query box, the colour chooser): where it opens and
// where the activation goes when it closes.
#pragma once

#include <QPointer>
#include <QWidget>

class QScreen;

// Makes Window (a top-level widget) the active window. (A form hidden and
// shown again is activated as a new window is: TForm::setVisible.)
void ActivateForm(QWidget* Window);

// The screen a modal window opens on: Owner's, when there is an owner,
// else that of the window with the keyboard focus, else the primary screen.
QScreen* WorkScreen(const QWidget* Owner = nullptr);

// Moves Window, a top-level widget with its size settled, so that it is
// centred on the available area of Screen. Before a window is first shown
// its frame is not known: it is centred as if it had none, which is off by
// at most the frame's own width.
void CentreOnScreen(QWidget* Window, const QScreen* Screen);
// The top-left corner of a window of Size centred on Area (CentreOnScreen's
// rule, also for a window that is not Qt's).
QPoint CentredPlace(QSize Size, const QRect& Area);

// On Windows, Window (a top-level widget about to run modally) is owned by
// the program's main window while a TModalOwner lives, as Windows dialogs
// are: the program keeps its one task-bar button, and Window stays above
// its owner. When it ends (Window hidden by then), Window is nobody's again
// and keeps no topmost state taken from a main window kept on top: the main
// window then owns nothing when "Always on top" changes, which Wine needs
// (it makes an owner's owned windows topmost in place of the owner).
// Elsewhere, and for the main window itself, nothing changes: a window
// manager would keep a transient window above a main window kept on top.
class TModalOwner {
public:
    explicit TModalOwner(QWidget* Window);
    ~TModalOwner();
    TModalOwner(const TModalOwner&) = delete;
    TModalOwner& operator=(const TModalOwner&) = delete;

private:
    QPointer<QWidget> FWindow;
};

// The window to give the activation back to after a modal run, and the
// control in it that had the keyboard focus, both taken when the run
// begins. A modal window that is nobody's transient (the query box), or a
// platform that re-activates nothing by itself (Qt's offscreen one), would
// otherwise leave no window of the program active.
class TModalReturn {
public:
    // The active window at this moment.
    TModalReturn();
    // Window, which need not be the active one.
    explicit TModalReturn(QWidget* Window);

    // Activates the window again (ActivateForm), if it still exists and is
    // shown, and puts the focus back on the control that had it.
    void Restore() const;

private:
    QPointer<QWidget> FWindow;
    QPointer<QWidget> FFocus;
};
