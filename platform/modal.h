// SPDX-License-Identifier: MIT
// What every modal window of the platform does around its run (a form's
// ShowModal, the text query box, the colour chooser, the exception box): how
// a run ended, where it opens, which windows take no command while it runs,
// and where the activation goes when it closes. Who owns a modal window on
// Windows is the one rule of platform/appwindow.h, for every window alike.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QScreen;

// How a modal run ended (a form's ShowModal, set by its buttons). 0 means
// "still running"; every non-zero value ends the run.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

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

// The program's window that is not Qt's and takes commands: on Windows the
// application window (platform/appwindow.h), whose task-bar entry has a
// Close command. Every TModalBlock disables it with the others for its run
// and enables it again after, nested runs included. Switch(false) disables
// it and returns whether it was enabled before; Switch(true) enables it. An
// empty function (the default) means there is none; the application window
// sets itself here for its life.
using TModalBlockedWindow = std::function<bool(bool Enable)>;
void SetModalBlockedWindow(TModalBlockedWindow Switch);

// While a TModalBlock lives, the program's other windows take no command of
// any kind: every top-level widget other than Window (the window about to
// run modally; null for one that is not Qt's, as the Windows colour dialog)
// that is shown and enabled when the block begins is disabled
// (QWidget::setEnabled), and when it ends exactly those are enabled again, in
// the reverse order. Qt's modality only keeps the user's input events from
// the other windows; a disabled window also refuses what reaches it by other
// routes: assistive technology's actions on its controls and menu items
// (which report themselves disabled meanwhile), queued calls and timers that
// click a control. Windows shown while the block lives are left alone. The
// window set by SetModalBlockedWindow is disabled and enabled in the same
// way.
//
// Blocks nest: a run inside another (the colour chooser inside the dialog,
// the exception box inside anything) disables the outer modal window too,
// and gives it back enabled. Window itself stays enabled even where it is a
// child window of one that is disabled (Qt's chooser is its form's), which
// would otherwise disable it with its parent.
//
// Disabling takes the keyboard focus away from a window's controls: each
// window gets it back, on the control that had it, as it is enabled again
// (the activation is TModalReturn's). TForm::ShowModal ends its block before
// it hides the form, so that the window system has an enabled window to give
// the activation to; a QDialog's exec hides its window itself, before its
// block ends.
class TModalBlock {
public:
    explicit TModalBlock(QWidget* Window);
    ~TModalBlock();
    TModalBlock(const TModalBlock&) = delete;
    TModalBlock& operator=(const TModalBlock&) = delete;

private:
    struct DisabledWindow {
        QPointer<QWidget> Window;
        QPointer<QWidget> Focus;
    };
    std::vector<DisabledWindow> FDisabled;
    bool FBlockedWindowWasEnabled = false;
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
