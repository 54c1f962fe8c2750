// SPDX-License-Identifier: MIT
// Driving the system colour chooser from a test as a user would, from inside
// its run: the colour it shows, a colour picked, the custom colours, and how
// the run ends.
//
//  RunChooser(Start, Session)  calls Start, inside which the chooser must run
//                        once; Session runs inside that run, given a
//                        ChooserRun. A session that neither confirms nor
//                        cancels leaves the chooser as closed by its close
//                        box (cancelled). The test fails when the chooser
//                        never ran; true when all went as scripted.
//
// Everywhere but on Windows the chooser is Qt's QColorDialog, a modal window
// of the program, and the session is a step of testing::RunModal in that
// window. On Windows it is the Windows colour dialog, for which the test
// stands in through TColorDialog's seam (platform/colordialog_win.h): the
// session runs inside the call, on the request as the dialog gets it, and
// the call answers what the session did. A run of the chooser that no
// session waits for fails the test there and is cancelled.
//
// Qt's chooser: ColourChooser, the window of a modal step; its controls
// found by the labels Qt gives them, read through Qt's own translation
// (QColorDialog::tr), so that neither the language nor the order in which a
// Qt version builds them matters. (They build on Windows too, where no run
// ever shows Qt's chooser, so that a test names them once for both.)
#pragma once

#include "common/modal.h"
#include "platform/tcolor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>

#ifdef Q_OS_WIN
#include "platform/colordialog_win.h"
#endif

// The chooser as the window of a modal step (testing::RunModal).
inline const testing::ModalWindow ColourChooser { QStringLiteral("the colour chooser"),
    [](const QWidget* Window) { return qobject_cast<const QColorDialog*>(Window) != nullptr; } };

inline QColorDialog* AsChooser(QWidget* Window)
{
    return qobject_cast<QColorDialog*>(Window);
}

// The field that Qt labels SourceLabel (its untranslated text, "&Red:"),
// or null.
inline QWidget* ChooserField(QWidget* Chooser, const char* SourceLabel)
{
    const QString Label = QColorDialog::tr(SourceLabel);
    for (const QLabel* Candidate : Chooser->findChildren<QLabel*>())
        if (Candidate->text() == Label)
            return Candidate->buddy();
    return nullptr;
}

// The HTML field ("#6496c8").
inline QLineEdit* HtmlField(QWidget* Chooser)
{
    return qobject_cast<QLineEdit*>(ChooserField(Chooser, "&HTML:"));
}

// The red, green or blue field (Channel 0, 1, 2).
inline QAbstractSpinBox* ChannelField(QWidget* Chooser, int Channel)
{
    static const char* const Labels[] = { "&Red:", "&Green:", "Bl&ue:" };
    return qobject_cast<QAbstractSpinBox*>(ChooserField(Chooser, Labels[Channel]));
}

inline void PressChooserButton(QWidget* Chooser, QDialogButtonBox::StandardButton Which)
{
    auto* Buttons = Chooser->findChild<QDialogButtonBox*>();
    QVERIFY(Buttons && Buttons->button(Which));
    QTest::mouseClick(Buttons->button(Which), Qt::LeftButton);
}

inline void ConfirmChooser(QWidget* Chooser)
{
    PressChooserButton(Chooser, QDialogButtonBox::Ok);
}
inline void CancelChooser(QWidget* Chooser)
{
    PressChooserButton(Chooser, QDialogButtonBox::Cancel);
}

// Picks Color and adds it to the custom colours with the chooser's own
// button.
inline void AddCustomColor(QWidget* Chooser, const QColor& Color)
{
    AsChooser(Chooser)->setCurrentColor(Color);
    const QString Text = QColorDialog::tr("&Add to Custom Colors");
    QPushButton* Add = nullptr;
    for (QPushButton* Button : Chooser->findChildren<QPushButton*>())
        if (Button->text() == Text)
            Add = Button;
    QVERIFY(Add);
    QTest::mouseClick(Add, Qt::LeftButton);
}

namespace testing {

// Whether the chooser is Qt's window: everywhere but on Windows.
#ifdef Q_OS_WIN
inline constexpr bool QtChooser = false;
#else
inline constexpr bool QtChooser = true;
#endif

class ChooserRun {
public:
#ifdef Q_OS_WIN
    explicit ChooserRun(CHOOSECOLORW& Asked)
        : Dialog(nullptr)
        , Request(Asked)
    {
    }
#else
    explicit ChooserRun(QColorDialog* Window)
        : Dialog(Window)
    {
    }
#endif
    // Qt's chooser; null on Windows.
    QColorDialog* const Dialog;
#ifdef Q_OS_WIN
    // The request as the Windows colour dialog got it.
    CHOOSECOLORW& Request;
    // How the stand-in answers.
    bool Confirmed = false;
#endif

    // The window the chooser is modal over, its owner.
    QWidget* Owner() const
    {
#ifdef Q_OS_WIN
        return QWidget::find(reinterpret_cast<WId>(Request.hwndOwner));
#else
        return Dialog->parentWidget();
#endif
    }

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
#ifdef Q_OS_WIN
        Pick(Color);
        QVERIFY(FAdded < 16);
        Request.lpCustColors[FAdded++] = Color;
#else
        ::AddCustomColor(Dialog, ToQColor(Color));
#endif
    }
    void Confirm()
    {
#ifdef Q_OS_WIN
        Confirmed = true;
#else
        ConfirmChooser(Dialog);
#endif
    }
    void Cancel()
    {
#ifdef Q_OS_WIN
        Confirmed = false;
#else
        CancelChooser(Dialog);
#endif
    }
    // Esc, on the chooser's focused control (on Windows, the stand-in's
    // answer is Cancel's).
    void CancelWithEsc()
    {
#ifdef Q_OS_WIN
        Confirmed = false;
#else
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Dialog, Qt::Key_Escape);
#endif
    }

private:
#ifdef Q_OS_WIN
    int FAdded = 0;
#endif
};

using ChooserSession = std::function<void(ChooserRun&)>;

#ifdef Q_OS_WIN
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
#endif

inline bool RunChooser(const std::function<void()>& Start, ChooserSession Session)
{
#ifdef Q_OS_WIN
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
        QTest::qFail("the colour chooser never came", __FILE__, __LINE__);
    return Came && !QTest::currentTestFailed();
#else
    return RunModal(Start, ColourChooser, [Session = std::move(Session)](QWidget* Chooser) {
        ChooserRun Run(AsChooser(Chooser));
        Session(Run);
    });
#endif
}

} // namespace testing
