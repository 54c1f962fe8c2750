// SPDX-License-Identifier: MIT
// TColorDialog's chooser everywhere but on Windows: Qt's own QColorDialog.
#include "platform/colordialog.h"

#include "platform/modal.h"

#include <QColorDialog>
#include <QSettings>

// Qt keeps the chooser's custom colours in one process-wide store and saves
// it in its settings file. The program reads and writes no file: the first
// TColorDialog points Qt's settings (user and system scope, the formats Qt
// uses for them) at a path where no file can exist (under /dev/null), so
// Qt's own reading and writing of the store finds nothing and leaves
// nothing. (The program keeps no settings of its own, so nothing else is
// lost.)
void TColorDialog::PrepareChooser()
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

std::optional<TColor> TColorDialog::RunChooser(QWidget* Owner, TColor Start, TCustomColors& Custom) const
{
    // The store changes the moment the user adds a colour: each run hands
    // the component's 16 colours to it first and, when the chooser is
    // cancelled, puts it back as it was.
    std::array<QColor, CustomColorCount> QtStore;
    for (int I = 0; I < CustomColorCount; ++I) {
        QtStore[static_cast<std::size_t>(I)] = QColorDialog::customColor(I);
        QColorDialog::setCustomColor(I, ToQColor(Custom[static_cast<std::size_t>(I)]));
    }

    std::optional<TColor> Chosen;
    {
        QColorDialog Chooser(Owner);
        Chooser.setOption(QColorDialog::DontUseNativeDialog);
        Chooser.setCurrentColor(ToQColor(Start));
        Chooser.adjustSize();
        CentreOnScreen(&Chooser, WorkScreen(Owner));
        // Made with the chooser: Owner, disabled, would disable its child.
        const TModalBlock Block(&Chooser);
        if (Chooser.exec() == QDialog::Accepted)
            Chosen = FromQColor(Chooser.selectedColor());
    }

    for (int I = 0; I < CustomColorCount; ++I) {
        const std::size_t Slot = static_cast<std::size_t>(I);
        if (Chosen)
            Custom[Slot] = FromQColor(QColorDialog::customColor(I));
        else
            QColorDialog::setCustomColor(I, QtStore[Slot]);
    }
    return Chosen;
}
