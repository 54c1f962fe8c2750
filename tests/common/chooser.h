// SPDX-License-Identifier: MIT
// Driving Qt's colour chooser as a user would, from inside its modal run.
//
// Its controls are found by the labels Qt gives them, read through Qt's own
// translation (QColorDialog::tr), so that neither the language nor the order
// in which a Qt version builds them matters.
#pragma once

#include "common/modal.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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
