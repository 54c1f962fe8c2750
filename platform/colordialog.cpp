// SPDX-License-Identifier: MIT
#include "platform/colordialog.h"

#include "platform/form.h"

#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QScreen>
#include <QSettings>

namespace {

// See the class comment: Qt's settings go where no file can be.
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
    const QPointer<QWidget> Focus = QApplication::focusWidget();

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
        const QScreen* Screen = Owner ? Owner->screen() : QGuiApplication::primaryScreen();
        if (Screen) {
            const QRect Area = Screen->availableGeometry();
            Chooser.move(Area.center() - QPoint(Chooser.width() / 2, Chooser.height() / 2));
        }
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

    if (Owner && Owner->isVisible()) {
        ActivateForm(Owner);
        if (Focus && Focus->window() == Owner)
            Focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return Confirmed;
}
