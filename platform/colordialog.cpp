// SPDX-License-Identifier: MIT
#include "platform/colordialog.h"

#include "platform/modal.h"

#include <QApplication>
#include <QColorDialog>
#include <QSettings>

namespace {

// Qt keeps the chooser's custom colours in one process-wide store and saves
// it in its settings file. The program reads and writes no file: the first
// TColorDialog points Qt's settings (user and system scope, the formats Qt
// uses for them) at a path where no file can exist (under /dev/null), so
// Qt's own reading and writing of the store finds nothing and leaves
// nothing. (The program keeps no settings of its own, so nothing else is
// lost.)
void KeepQtSettingsAway()
{
    static const bool Done = [] {
        const QString Nowhere = QStringLiteral("/dev/null");
        for (const QSettings::Format Format : { QSettings::NativeFormat, QSettings::IniFormat })
            for (const QSettings::Scope Scope : { QSettings::UserScope, QSettings::SystemScope })
                QSettings::setPath(Format, Scope, Nowhere);
        return true;
    }();
    Q_UNUSED(Done);
}

} // namespace

TColorDialog::TColorDialog(QWidget* Parent)
    : QWidget(Parent)
{
    KeepQtSettingsAway();
    FCustomColors.fill(clWhite);
    setFocusPolicy(Qt::NoFocus);
    QWidget::setVisible(false);
}

void TColorDialog::setVisible(bool)
{
    QWidget::setVisible(false);
}

void TColorDialog::SetColorText(const QString& Name)
{
    if (const std::optional<TColor> Color = ColorFromName(Name))
        FColor = *Color;
}

TColor TColorDialog::CustomColor(int Index) const
{
    return FCustomColors.at(static_cast<std::size_t>(Index));
}

void TColorDialog::SetCustomColor(int Index, TColor Color)
{
    FCustomColors.at(static_cast<std::size_t>(Index)) = ColorToRGB(Color, palette());
}

bool TColorDialog::Execute()
{
    QWidget* Owner = parentWidget() ? window() : QApplication::activeWindow();
    const TModalReturn Back(Owner);

    // The store changes the moment the user adds a colour: each run hands
    // the component's 16 colours to it first and, when the chooser is
    // cancelled, puts it back as it was.
    std::array<QColor, CustomColorCount> QtStore;
    for (int I = 0; I < CustomColorCount; ++I) {
        QtStore[static_cast<std::size_t>(I)] = QColorDialog::customColor(I);
        QColorDialog::setCustomColor(I, ToQColor(CustomColor(I)));
    }

    bool Confirmed = false;
    {
        QColorDialog Chooser(Owner);
        Chooser.setOption(QColorDialog::DontUseNativeDialog);
        Chooser.setCurrentColor(ToQColor(FColor, palette()));
        Chooser.adjustSize();
        CentreOnScreen(&Chooser, WorkScreen(Owner));
        Confirmed = Chooser.exec() == QDialog::Accepted;
        if (Confirmed)
            FColor = FromQColor(Chooser.selectedColor());
    }

    for (int I = 0; I < CustomColorCount; ++I) {
        const std::size_t Slot = static_cast<std::size_t>(I);
        if (Confirmed)
            FCustomColors[Slot] = FromQColor(QColorDialog::customColor(I));
        else
            QColorDialog::setCustomColor(I, QtStore[Slot]);
    }

    Back.Restore();
    return Confirmed;
}
