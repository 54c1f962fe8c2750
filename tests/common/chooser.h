// SPDX-License-Identifier: MIT
// Driving the system colour chooser from a test as a user would, from inside
// its run: the colour it shows, a colour picked, the custom colours, and how
// the run ends.
//
//  WhenChooser(Session)  Session runs inside the next run of the chooser,
//                        given a ChooserRun. A session that neither confirms
//                        nor cancels leaves the chooser as closed by its
//                        close box (cancelled).
//
// Everywhere but on Windows the chooser is Qt's QColorDialog, a modal window
// of the program, and the session runs from inside its modal loop
// (testing::WhenModal). On Windows it is the Windows colour dialog, for which
// the test stands in through TColorDialog's seam (platform/colordialog_win.h):
// the session runs inside the call, on the request as the dialog gets it,
// and the call answers what the session did. A run of the chooser that no
// session waits for fails the test there and is cancelled.
#pragma once

#include "common/modal.h"
#include "platform/tcolor.h"

#include <QApplication>
#include <QTest>

#include <functional>

#ifdef Q_OS_WIN
#include "platform/colordialog_win.h"

#include <deque>
#else
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#endif

namespace testing {

#ifndef Q_OS_WIN
// Qt's chooser while it is the active modal window, else null.
inline QWidget* ActiveChooser()
{
    return qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
}

inline void PressChooserButton(QWidget* Chooser, QDialogButtonBox::StandardButton Which)
{
    auto* Buttons = Chooser->findChild<QDialogButtonBox*>();
    QVERIFY(Buttons && Buttons->button(Which));
    QTest::mouseClick(Buttons->button(Which), Qt::LeftButton);
}
#endif

class ChooserRun {
public:
#ifdef Q_OS_WIN
    explicit ChooserRun(CHOOSECOLORW& Asked)
        : Request(Asked)
    {
    }
    // The request as the Windows colour dialog got it.
    CHOOSECOLORW& Request;
    // How the stand-in answers.
    bool Confirmed = false;
#else
    explicit ChooserRun(QColorDialog* Window)
        : Dialog(Window)
    {
    }
    QColorDialog* Dialog;
#endif

    // The colour it shows: at first the one it opened on.
    TColor Current() const
    {
#ifdef Q_OS_WIN
        return Request.rgbResult & 0xFFFFFFu;
#else
        return FromQColor(Dialog->currentColor());
#endif
    }
    // The user makes Color the chooser's colour, as by typing it in.
    void Pick(TColor Color)
    {
#ifdef Q_OS_WIN
        Request.rgbResult = Color;
#else
        Dialog->setCurrentColor(ToQColor(Color));
#endif
    }
    // Custom colour Index, 0 to 15, as the chooser shows it now.
    TColor CustomColor(int Index) const
    {
#ifdef Q_OS_WIN
        return Request.lpCustColors[Index] & 0xFFFFFFu;
#else
        return FromQColor(QColorDialog::customColor(Index));
#endif
    }
    // Picks Color and adds it to the custom colours with the chooser's own
    // button: into the first box at the first add of a run, the next box at
    // the next.
    void AddCustomColor(TColor Color)
    {
        Pick(Color);
#ifdef Q_OS_WIN
        QVERIFY(FAdded < 16);
        Request.lpCustColors[FAdded++] = Color;
#else
        QPushButton* Add = nullptr;
        for (QPushButton* Button : Dialog->findChildren<QPushButton*>())
            if (Button->text().contains("Custom", Qt::CaseInsensitive))
                Add = Button;
        QVERIFY(Add);
        QTest::mouseClick(Add, Qt::LeftButton);
#endif
    }
    void Confirm()
    {
#ifdef Q_OS_WIN
        Confirmed = true;
#else
        PressChooserButton(Dialog, QDialogButtonBox::Ok);
#endif
    }
    void Cancel()
    {
#ifdef Q_OS_WIN
        Confirmed = false;
#else
        PressChooserButton(Dialog, QDialogButtonBox::Cancel);
#endif
    }

private:
#ifdef Q_OS_WIN
    int FAdded = 0;
#endif
};

using ChooserSession = std::function<void(ChooserRun&)>;

#ifdef Q_OS_WIN
// The sessions waiting for the chooser, first come first served; the
// stand-in is put in at the first one and stays for the process.
inline std::deque<ChooserSession>& WaitingChooserSessions()
{
    static std::deque<ChooserSession> Sessions;
    return Sessions;
}

inline BOOL StandInForTheChooser(CHOOSECOLORW& Request)
{
    std::deque<ChooserSession>& Sessions = WaitingChooserSessions();
    if (Sessions.empty()) {
        QTest::qFail("the colour chooser ran, and no session waited for it", __FILE__, __LINE__);
        return FALSE;
    }
    const ChooserSession Session = std::move(Sessions.front());
    Sessions.pop_front();
    ChooserRun Run(Request);
    Session(Run);
    return Run.Confirmed && !QTest::currentTestFailed();
}
#endif

inline void WhenChooser(ChooserSession Session)
{
#ifdef Q_OS_WIN
    static const bool StandingIn = [] {
        SetChooseColorCall(&StandInForTheChooser);
        return true;
    }();
    Q_UNUSED(StandingIn);
    WaitingChooserSessions().push_back(std::move(Session));
#else
    WhenModal(ActiveChooser, [Session = std::move(Session)](QWidget* Chooser) {
        ChooserRun Run(qobject_cast<QColorDialog*>(Chooser));
        Session(Run);
    });
#endif
}

} // namespace testing
