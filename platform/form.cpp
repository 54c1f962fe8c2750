// SPDX-License-Identifier: MIT
#include "platform/form.h"

#include "platform/appwindow.h"
#include "platform/bitbtn.h"
#include "platform/panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QWindow>

namespace {

// A bsToolWindow on Windows is the system's tool window (WS_EX_TOOLWINDOW,
// the small caption). Elsewhere a Qt::Tool window behaves differently on
// some desktops (a utility window that some keep above the others or out
// of the task bar): an ordinary window there.
#ifdef Q_OS_WIN
constexpr Qt::WindowType ToolWindowType = Qt::Tool;
#else
constexpr Qt::WindowType ToolWindowType = Qt::Window;
#endif

// Scales the place and size of Parent's controls, and of the controls inside
// its panels. Only the definition's own controls are reached: a panel is the
// platform's only container, and the inner children of other widgets (if
// any) keep what their widget gives them.
void ScaleControls(QWidget* Parent, const TForm& Form)
{
    for (QWidget* Control : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect Design = Control->geometry();
        Control->setGeometry(Form.Scaled(Design.x()), Form.Scaled(Design.y()), Form.Scaled(Design.width()),
            Form.Scaled(Design.height()));
        if (qobject_cast<TPanel*>(Control))
            ScaleControls(Control, Form);
    }
}

} // namespace

TForm::TForm(QWidget* Parent)
    : QMainWindow(Parent)
{
    ApplyWindowFlags();
}

TForm::~TForm() = default;

int TForm::Scaled(int Value) const
{
    return DesignScaled(Value, FPixelsPerInch);
}

void TForm::ApplyDesign(QSize ClientSize, QPoint ScreenPlace)
{
    const QScreen* Screen = QGuiApplication::screenAt(ScreenPlace);
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    FPixelsPerInch = ScreenPixelsPerInch(Screen);

    setFont(DesignFont(FPixelsPerInch));
    // The menu bar and its menus are the system's, not the form's: they keep
    // the menu font. A menu is a window of its own, to which the bar's font
    // does not pass.
    if (QWidget* Bar = menuWidget()) {
        Bar->setFont(MenuFont(Bar));
        for (QMenu* Menu : Bar->findChildren<QMenu*>())
            Menu->setFont(MenuFont(Menu));
    }

    QWidget* Client = centralWidget();
    Q_ASSERT(Client);
    ScaleControls(Client, *this);
    Client->setFixedSize(Scaled(ClientSize.width()), Scaled(ClientSize.height()));
    AlignPanels(Client);
    // The window takes the client size plus whatever the menu bar needs.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    // The screen place is in device pixels at every density. Qt places a
    // window in device-independent pixels, which a scaled screen (a
    // device-pixel ratio above 1, as at Windows' 125 %) maps to more device
    // pixels; so the place is taken back by that ratio, to within a pixel.
    const qreal Ratio = Screen ? Screen->devicePixelRatio() : 1.0;
    move(qRound(ScreenPlace.x() / Ratio), qRound(ScreenPlace.y() / Ratio));
}

void TForm::ApplyDesign()
{
    ApplyDesign(QSize(property("ClientWidth").toInt(), property("ClientHeight").toInt()),
        QPoint(property("Left").toInt(), property("Top").toInt()));
}

void TForm::SetBorderStyle(TFormBorderStyle Style)
{
    FBorderStyle = Style;
    ApplyWindowFlags();
}

// Keeps the stacking hint that the form style may have set.
void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags Flags = windowFlags() & Qt::WindowStaysOnTopHint;
    switch (FBorderStyle) {
    case bsDialog:
        Flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsToolWindow:
        Flags |= ToolWindowType | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint;
        break;
    }
    const bool WasVisible = isVisible();
    setWindowFlags(Flags);
    if (WasVisible)
        show();
}

TFormStyle TForm::FormStyle() const
{
    return FFormStyle;
}

// QWidget::setWindowFlag(Qt::WindowStaysOnTopHint) on a shown window hides
// it and re-creates its native window at the next show(); on X11 Qt's pos()
// can then be off by the frame, so a window that trusts it drifts on every
// toggle, and the re-created window loses its place in the stacking order.
// Instead the flag goes to the native window as it is (QWindow::setFlags,
// which on X11 asks the window manager for the above state of the mapped
// window), and the widget's own record of its flags is brought in step
// without telling the window system. Place, size, menu, check marks and the
// focused control stay as they are.
void TForm::SetFormStyle(TFormStyle Style)
{
    if (Style == FFormStyle)
        return;
    FFormStyle = Style;
    const Qt::WindowFlags Flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, Style == fsStayOnTop);
    if (QWindow* Native = windowHandle()) {
        overrideWindowFlags(Flags);
        Native->setFlags(Flags);
        if (Style == fsNormal)
            LeaveTopmost(Native);
    } else {
        // No native window yet: the flag is taken over when it is created.
        setWindowFlags(Flags);
    }
}

void TForm::SetModalResult(TModalResult Result)
{
    FModalResult = Result;
    if (Result != mrNone && FModalLoop && !FLoopExitRequested) {
        FLoopExitRequested = true;
        FModalLoop->exit();
    }
}

void TForm::CheckShowModal() const
{
    if (isVisible() || FModalLoop)
        throw TInvalidOperation("Cannot show a window modally while it is showing");
}

TModalResult TForm::ShowModal()
{
    CheckShowModal();
    const TModalReturn Previous;
    FModalResult = mrNone;
    {
        const TModalBlock Block(this);
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        ActivateForm(this);

        QEventLoop Loop;
        FModalLoop = &Loop;
        while (FModalResult == mrNone) {
            FLoopExitRequested = false;
            Loop.exec(QEventLoop::DialogExec);
            // Only QCoreApplication::exit (or quit) ends the loop without a
            // request from SetModalResult; the run then ends as if cancelled.
            // A handler may also have set the result back to 0 after a
            // request: run on.
            if (!FLoopExitRequested) {
                if (FModalResult == mrNone)
                    FModalResult = mrCancel;
                break;
            }
        }
        FModalLoop = nullptr;
        FLoopExitRequested = false;
    }
    // The other windows are enabled again before the form hides (TModalBlock).
    hide();
    setWindowModality(Qt::NonModal);
    Previous.Restore();
    return FModalResult;
}

void TForm::setVisible(bool Visible)
{
    if (Visible == isVisible()) {
        QMainWindow::setVisible(Visible);
        return;
    }
    if (Visible) {
        if (FShownBefore)
            move(FLastPlace);
        QMainWindow::setVisible(true);
        QWidget* Focus = FShownBefore ? FLastFocus.data() : FirstTabControl();
        if (Focus && Focus->window() == this && Focus->isVisible() && Focus->isEnabled())
            Focus->setFocus(Qt::ActiveWindowFocusReason);
        FShownBefore = true;
        return;
    }
    FLastPlace = pos();
    FLastFocus = focusWidget();
    QMainWindow::setVisible(false);
    // Qt's widgets count a hidden window as active no longer, but Qt's focus
    // window can stay the hidden one: Qt's X11 plugin moves it on only after
    // a grace period, the offscreen one never. A window shown again within
    // that time would get no activation at all, since the widget side learns
    // of one only from a change of the focus window. Its native window is
    // released instead, which moves the focus window on; the next show makes
    // a new one, at the same place.
    if (windowHandle() && QGuiApplication::focusWindow() == windowHandle())
        destroy();
    // Hidden by any other way than the end of a modal run: the run ends too.
    if (FModalLoop && FModalResult == mrNone)
        SetModalResult(mrCancel);
}

QWidget* TForm::FirstTabControl() const
{
    for (QWidget* W = nextInFocusChain(); W && W != this; W = W->nextInFocusChain()) {
        if ((W->focusPolicy() & Qt::TabFocus) && W->window() == this && W->isVisibleTo(this)
            && W->isEnabled())
            return W;
    }
    return nullptr;
}

TBitBtn* TForm::DefaultButton() const
{
    for (TBitBtn* Button : findChildren<TBitBtn*>())
        if (Button->Default() && Button->isVisibleTo(this) && Button->isEnabled())
            return Button;
    return nullptr;
}

TBitBtn* TForm::CancelButton() const
{
    for (TBitBtn* Button : findChildren<TBitBtn*>())
        if (Button->Cancel() && Button->isVisibleTo(this) && Button->isEnabled())
            return Button;
    return nullptr;
}

void TForm::ShowDefaultLook(const TBitBtn* Focused)
{
    for (TBitBtn* Button : findChildren<TBitBtn*>())
        Button->setDefault(Focused ? Button == Focused : Button->Default());
}

void TForm::keyPressEvent(QKeyEvent* Event)
{
    const Qt::KeyboardModifiers Modifiers = Event->modifiers() & ~Qt::KeypadModifier;
    if (Modifiers == Qt::NoModifier) {
        TBitBtn* Button = nullptr;
        if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
            Button = DefaultButton();
        else if (Event->key() == Qt::Key_Escape)
            Button = CancelButton();
        if (Button) {
            Button->click();
            Event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(Event);
}

void TForm::closeEvent(QCloseEvent* Event)
{
    if (FModalLoop && FModalResult == mrNone)
        SetModalResult(mrCancel);
    QMainWindow::closeEvent(Event);
}
