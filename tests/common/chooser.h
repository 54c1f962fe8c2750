// SPDX-License-Identifier: MIT
// Driving Qt's colour chooser as a user would, from inside its modal run.
#pragma once

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

// The chooser while it is the active modal window, else null.
inline QWidget* ActiveChooser()
{
    return qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
}

inline QColorDialog* AsChooser(QWidget* Window)
{
    return qobject_cast<QColorDialog*>(Window);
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
    QPushButton* Add = nullptr;
    for (QPushButton* Button : Chooser->findChildren<QPushButton*>())
        if (Button->text().contains("Custom", Qt::CaseInsensitive))
            Add = Button;
    QVERIFY(Add);
    QTest::mouseClick(Add, Qt::LeftButton);
}
