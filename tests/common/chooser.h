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
//  ChooserRun            Owner(), the window the chooser is modal over;
//                        Current(), the colour it shows (at first the one it
//                        opened on); Pick(Color), the user makes Color the
//                        chooser's colour, as by typing it in;
//                        CustomColor(Index), custom colour 0 to 15 as the
//                        chooser shows it now; AddCustomColor(Color), picks
//                        Color and adds it to the custom colours with the
//                        chooser's own button, into the first box at the
//                        first add of a run, the next box at the next;
//                        Confirm(), Cancel().
//  QtChooser             whether the chooser is Qt's window.
//
// Every helper here that fails the test reports the test's line
// (common/report.h); only a Windows chooser that no session waits for has
// no test's line to point to.
//
// The chooser is the platform's, and so is this helper's half that drives
// it, in the file the build picks (tests/CMakeLists.txt), as the program's
// own colour dialog is (platform/colordialog.h):
//  - chooser_qt.h: everywhere but on Windows the chooser is Qt's
//    QColorDialog, a modal window of the program, and the session is a step
//    of testing::RunModal in that window; ChooserRun::Dialog is that window.
//  - chooser_win.h: on Windows it is the Windows colour dialog, for which
//    the test stands in through TColorDialog's seam
//    (platform/colordialog_win.h): the session runs inside the call, on the
//    request as the dialog gets it (ChooserRun::Request), and the call
//    answers what the session did. A run of the chooser that no session
//    waits for fails the test there and is cancelled. ChooserRun::Dialog is
//    null.
//
// Qt's chooser: ColourChooser, the window of a modal step; its controls
// found by the labels Qt gives them, read through Qt's own translation
// (QColorDialog::tr), so that neither the language nor the order in which a
// Qt version builds them matters. (They build on Windows too, where no run
// ever shows Qt's chooser, so that a test names them once for both.)
#pragma once

#include "common/modal.h"
#include "common/report.h"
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

inline void PressChooserButton(
    QWidget* Chooser, QDialogButtonBox::StandardButton Which, testing::Here Where = testing::Here::current())
{
    auto* Buttons = Chooser->findChild<QDialogButtonBox*>();
    TINTBOX_VERIFY_AT(Where, Buttons && Buttons->button(Which));
    QTest::mouseClick(Buttons->button(Which), Qt::LeftButton);
}

inline void ConfirmChooser(QWidget* Chooser, testing::Here Where = testing::Here::current())
{
    PressChooserButton(Chooser, QDialogButtonBox::Ok, Where);
}
inline void CancelChooser(QWidget* Chooser, testing::Here Where = testing::Here::current())
{
    PressChooserButton(Chooser, QDialogButtonBox::Cancel, Where);
}

// Picks Color and adds it to the custom colours with the chooser's own
// button.
inline void AddCustomColor(
    QWidget* Chooser, const QColor& Color, testing::Here Where = testing::Here::current())
{
    AsChooser(Chooser)->setCurrentColor(Color);
    const QString Text = QColorDialog::tr("&Add to Custom Colors");
    QPushButton* Add = nullptr;
    for (QPushButton* Button : Chooser->findChildren<QPushButton*>())
        if (Button->text() == Text)
            Add = Button;
    TINTBOX_VERIFY_AT(Where, Add);
    QTest::mouseClick(Add, Qt::LeftButton);
}

namespace testing {

class ChooserRun;
using ChooserSession = std::function<void(ChooserRun&)>;

} // namespace testing

// The platform's half: testing::QtChooser, testing::ChooserRun and
// testing::RunChooser.
#include TINTBOX_CHOOSER_HEADER
