// SPDX-License-Identifier: MIT
// The colour chooser of a test on Windows: the Windows colour dialog, for
// which the test stands in through TColorDialog's seam (common/chooser.h,
// which includes this file).
#pragma once

#include "platform/colordialog_win.h"

#include <utility>

namespace testing {

inline constexpr bool QtChooser = false;

class ChooserRun {
public:
    explicit ChooserRun(CHOOSECOLORW& Asked)
        : Request(Asked)
    {
    }
    // Qt's chooser, which never runs here.
    QColorDialog* const Dialog = nullptr;
    // The request as the Windows colour dialog got it.
    CHOOSECOLORW& Request;
    // How the stand-in answers.
    bool Confirmed = false;

    QWidget* Owner() const { return QWidget::find(reinterpret_cast<WId>(Request.hwndOwner)); }
    TColor Current() const { return Request.rgbResult & 0xFFFFFFu; }
    void Pick(TColor Color) { Request.rgbResult = Color; }
    TColor CustomColor(int Index) const { return Request.lpCustColors[Index] & 0xFFFFFFu; }
    void AddCustomColor(TColor Color, Here Where = Here::current())
    {
        Pick(Color);
        TINTBOX_VERIFY_AT(Where, FAdded < 16);
        Request.lpCustColors[FAdded++] = Color;
    }
    void Confirm() { Confirmed = true; }
    void Cancel() { Confirmed = false; }
    // Esc: the stand-in's answer is Cancel's.
    void CancelWithEsc() { Confirmed = false; }

private:
    int FAdded = 0;
};

namespace detail {

// The session of the RunChooser that waits for the chooser, if any.
inline ChooserSession*& WaitingChooserSession()
{
    static ChooserSession* Session = nullptr;
    return Session;
}

inline BOOL StandInForTheChooser(CHOOSECOLORW& Request)
{
    ChooserSession* Session = std::exchange(WaitingChooserSession(), nullptr);
    if (!Session) {
        QTest::qFail("the colour chooser ran, and no session waited for it", __FILE__, __LINE__);
        return FALSE;
    }
    ChooserRun Run(Request);
    (*Session)(Run);
    return Run.Confirmed && !QTest::currentTestFailed();
}

} // namespace detail

inline bool RunChooser(
    const std::function<void()>& Start, ChooserSession Session, Here Where = Here::current())
{
    static const bool StandingIn = [] {
        SetChooseColorCall(&detail::StandInForTheChooser);
        return true;
    }();
    Q_UNUSED(StandingIn);
    ChooserSession*& Waiting = detail::WaitingChooserSession();
    ChooserSession* const Outer = std::exchange(Waiting, &Session);
    Start();
    const bool Came = Waiting != &Session;
    Waiting = Outer;
    if (!Came)
        FailAt("the colour chooser never came", Where);
    return Came && !QTest::currentTestFailed();
}

} // namespace testing
