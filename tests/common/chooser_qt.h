// SPDX-License-Identifier: MIT
// The colour chooser of a test everywhere but on Windows: Qt's QColorDialog,
// driven in its window (common/chooser.h, which includes this file).
#pragma once

#include <utility>

namespace testing {

inline constexpr bool QtChooser = true;

class ChooserRun {
public:
    explicit ChooserRun(QColorDialog* Window)
        : Dialog(Window)
    {
    }
    QColorDialog* const Dialog;

    QWidget* Owner() const { return Dialog->parentWidget(); }
    TColor Current() const { return FromQColor(Dialog->currentColor()); }
    void Pick(TColor Color) { Dialog->setCurrentColor(ToQColor(Color)); }
    TColor CustomColor(int Index) const { return FromQColor(QColorDialog::customColor(Index)); }
    void AddCustomColor(TColor Color, Here Where = Here::current())
    {
        ::AddCustomColor(Dialog, ToQColor(Color), Where);
    }
    void Confirm(Here Where = Here::current()) { ConfirmChooser(Dialog, Where); }
    void Cancel(Here Where = Here::current()) { CancelChooser(Dialog, Where); }
    // Esc, on the chooser's focused control.
    void CancelWithEsc()
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Dialog, Qt::Key_Escape);
    }
};

inline bool RunChooser(
    const std::function<void()>& Start, ChooserSession Session, Here Where = Here::current())
{
    return RunModal(
        Start, ColourChooser,
        [Session = std::move(Session)](QWidget* Chooser) {
            ChooserRun Run(AsChooser(Chooser));
            Session(Run);
        },
        Where);
}

} // namespace testing
