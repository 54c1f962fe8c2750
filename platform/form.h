// SPDX-License-Identifier: MIT
// The platform's form: a top-level window built from a form definition, with
// its window flags, a modal run with its result and the dialog keys, and the
// design (platform/design.h) applied to it.
#pragma once

#include "platform/design.h"
#include "platform/modal.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include <stdexcept>

class QEventLoop;
class TBitBtn;

// An operation asked of the platform at a moment it cannot be done (a form
// shown modally while it is showing). Raised inside an event handler, it
// stops at the platform's event boundary (platform/events.h), which shows
// its text.
class TInvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The stacking style of a form.
enum TFormStyle { fsNormal, fsStayOnTop };

// A form is a QMainWindow so that its definition (a .ui file whose top-level
// class is QMainWindow, with a `centralwidget`) can carry a menu bar; the
// central widget is the form's client area. A derived form inherits from
// its generated Ui class (so the components are its own fields, named as in
// the definition), calls setupUi(this) and then ApplyDesign() once.
//
// Keys, for every form: Enter presses the focused TBitBtn, or, when the focus
// is on anything else, the form's default button (a visible, enabled TBitBtn
// with Default set); Esc presses the cancel button (Cancel set) wherever the
// focus is. Tab and Shift+Tab follow Qt's focus chain, which the definition's
// tab stops set.
//
// Focus and place: at its first showing a form gives the focus to the first
// control in its tab order; at every later showing to the control that had it
// when the form was last hidden. The window opens first at the place that
// ApplyDesign gave it and later where it was when last hidden.
class TForm : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)

public:
    // The window's decorations. Every form has a fixed client size.
    //  bsDialog      dialog frame, title bar with the close box only (the
    //                default);
    //  bsToolWindow  title bar with the close box only, no minimize or
    //                maximize box; on Windows the system's tool window
    //                (Qt::Tool: WS_EX_TOOLWINDOW, a small caption without
    //                an icon, no task-bar entry, shown without taking the
    //                activation), elsewhere an ordinary Qt::Window (a
    //                Qt::Tool window behaves differently on some desktops).
    // Both are fixed in size, and on Windows have the thin fixed frame of a
    // dialog (Qt::MSWindowsFixedSizeDialogHint: no WS_THICKFRAME). There a
    // bsDialog caption carries no icon (a Qt::Dialog without a system menu
    // hint has none of its class, and TApplication::SetIcon gives it none);
    // a tool window's caption never shows one. Every form is owned by the
    // application window there (platform/appwindow.h).
    enum TFormBorderStyle { bsDialog, bsToolWindow };
    Q_ENUM(TFormBorderStyle)

    // A form is a top-level window; Parent only makes it transient for that
    // window (the program's forms pass none).
    explicit TForm(QWidget* Parent = nullptr);
    ~TForm() override;

    // The one-time step after setupUi. Takes the design client size (the size
    // of the central widget) and the screen place of the window's top-left
    // corner, and
    //  - sets the form's font (DesignFont); its menu bar keeps the system's
    //    menu font (MenuFont), and so do its menus;
    //  - scales the place and size of every control in the client area (also
    //    inside panels) and the client size to PixelsPerInch() (Scaled);
    //  - lays out the aligned panels (TPanel::Align) in the scaled client area;
    //  - fixes the client size (a menu bar comes on top of it);
    //  - puts the window at ScreenPlace, which is not scaled.
    // The density is that of the screen at ScreenPlace (the primary screen
    // if none is there): ScreenPixelsPerInch, platform/design.h.
    void ApplyDesign(QSize ClientSize, QPoint ScreenPlace);
    // The same with the numbers of the form's definition, its dynamic
    // properties ClientWidth, ClientHeight (the client area below the menu
    // bar) and Left, Top (the window's top-left corner on the screen).
    void ApplyDesign();
    // The density ApplyDesign scaled to (120 until it has run).
    int PixelsPerInch() const { return FPixelsPerInch; }
    // Value (in design pixels) at PixelsPerInch() (DesignScaled).
    int Scaled(int Value) const;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Style);

    // Stacking: fsStayOnTop keeps the window above every window that is not
    // itself on top, the program's other windows too (on Windows none of
    // them is owned by another: platform/appwindow.h); fsNormal leaves no
    // window of the program on top. A change keeps the window's place, size,
    // menu and focused control.
    TFormStyle FormStyle() const;
    void SetFormStyle(TFormStyle Style);

    // The result of the current or last modal run. Setting a non-zero value
    // while the form runs modally ends the run after the current event,
    // unless a handler sets it back to 0 before that: the run then goes on.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Result);

    // Shows the form application-modal, with the result set to 0, and
    // processes events until the result is non-zero; then hides the form,
    // re-activates the window that was active before (its focus where it
    // was) and returns the result, which stays readable. Meanwhile every
    // other window of the program is disabled (TModalBlock, platform/modal.h).
    // The close box, Alt+F4, hiding the form and the application quitting
    // while it runs give mrCancel. A form that is showing (or still in its
    // run) cannot run again: CheckShowModal's error, and nothing changes.
    TModalResult ShowModal();
    // Throws TInvalidOperation when ShowModal would refuse to run, so that a
    // caller can refuse before it prepares the form for its run.
    void CheckShowModal() const;
    // True while ShowModal runs.
    bool InModalRun() const { return FModalLoop != nullptr; }

    // The form's default and cancel buttons, if any (see the keys above).
    TBitBtn* DefaultButton() const;
    TBitBtn* CancelButton() const;

    // The default-button look (QPushButton::isDefault, which is also what
    // accessibility reports) is on the button that Enter presses: Focused,
    // the TBitBtn that has the keyboard focus, or, while none has it
    // (Focused null), the buttons with Default set. A TBitBtn calls this when
    // it gains or loses the focus, as a QPushButton defers to its QDialog.
    void ShowDefaultLook(const TBitBtn* Focused);

    void setVisible(bool Visible) override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void ApplyWindowFlags();
    QWidget* FirstTabControl() const;

    TFormBorderStyle FBorderStyle = bsDialog;
    TFormStyle FFormStyle = fsNormal;
    TModalResult FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
    bool FLoopExitRequested = false;
    int FPixelsPerInch = DesignPixelsPerInch;
    bool FShownBefore = false;
    QPoint FLastPlace;
    QPointer<QWidget> FLastFocus;
};
