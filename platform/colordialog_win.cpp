// SPDX-License-Identifier: MIT
// TColorDialog's chooser on Windows: the Windows colour dialog (comdlg32's
// ChooseColorW), which keeps nothing of its own: no file, no registry key.
#include "platform/colordialog_win.h"

#include "platform/colordialog.h"
#include "platform/modal.h"

namespace {

TChooseColorCall& ChooseColorCall()
{
    static TChooseColorCall Call;
    return Call;
}

// Centres the dialog on the work area of its owner's monitor (the primary
// one without an owner) as it opens. That monitor is the owner's screen that
// WorkScreen gives: Qt's windows platform puts a window on the screen that
// Windows says the window is on.
UINT_PTR CALLBACK CentreOnOpening(HWND Dialog, UINT Message, WPARAM, LPARAM)
{
    if (Message != WM_INITDIALOG)
        return 0;
    MONITORINFO Monitor {};
    Monitor.cbSize = sizeof Monitor;
    RECT Frame;
    if (GetMonitorInfoW(MonitorFromWindow(GetWindow(Dialog, GW_OWNER), MONITOR_DEFAULTTOPRIMARY), &Monitor)
        && GetWindowRect(Dialog, &Frame)) {
        const RECT& Work = Monitor.rcWork;
        const QPoint Place = CentredPlace(QSize(Frame.right - Frame.left, Frame.bottom - Frame.top),
            QRect(Work.left, Work.top, Work.right - Work.left, Work.bottom - Work.top));
        SetWindowPos(Dialog, nullptr, Place.x(), Place.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The dialog's own procedure has handled the message already; TRUE lets
    // the system give the focus to its first control, as for any dialog.
    return TRUE;
}

DWORD ChooseColorFlags(TColorDialog::TColorDialogOptions Options)
{
    DWORD Flags = CC_RGBINIT | CC_ENABLEHOOK;
    if (Options & TColorDialog::cdFullOpen)
        Flags |= CC_FULLOPEN;
    if (Options & TColorDialog::cdPreventFullOpen)
        Flags |= CC_PREVENTFULLOPEN;
    if (Options & TColorDialog::cdSolidColor)
        Flags |= CC_SOLIDCOLOR;
    if (Options & TColorDialog::cdAnyColor)
        Flags |= CC_ANYCOLOR;
    return Flags;
}

} // namespace

void SetChooseColorCall(TChooseColorCall Call)
{
    ChooseColorCall() = std::move(Call);
}

void TColorDialog::PrepareChooser()
{
}

std::optional<TColor> TColorDialog::RunChooser(QWidget* Owner, TColor Start, TCustomColors& Custom) const
{
    // COLORREF is TColor's plain form: 0x00BBGGRR.
    COLORREF CustColors[CustomColorCount];
    for (int I = 0; I < CustomColorCount; ++I)
        CustColors[I] = Custom[static_cast<std::size_t>(I)];

    CHOOSECOLORW Request {};
    Request.lStructSize = sizeof Request;
    Request.hwndOwner = Owner ? reinterpret_cast<HWND>(Owner->winId()) : nullptr;
    Request.rgbResult = Start;
    Request.lpCustColors = CustColors;
    Request.Flags = ChooseColorFlags(FOptions);
    Request.lpfnHook = CentreOnOpening;

    // A copy: a stand-in may put another in its place while it runs.
    const TChooseColorCall Call = ChooseColorCall();
    bool Confirmed = false;
    {
        // The dialog disables its owner's native window only.
        const TModalBlock Block(nullptr);
        Confirmed = (Call ? Call(Request) : ChooseColorW(&Request)) != FALSE;
    }
    if (!Confirmed)
        return std::nullopt;
    for (int I = 0; I < CustomColorCount; ++I)
        Custom[static_cast<std::size_t>(I)] = CustColors[I] & 0xFFFFFFu;
    return Request.rgbResult & 0xFFFFFFu;
}
