// SPDX-License-Identifier: MIT
#include "platform/colordialog.h"

#include "platform/modal.h"

#include <QApplication>

TColorDialog::TColorDialog(QWidget* Parent)
    : QWidget(Parent)
{
    PrepareChooser();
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
    TCustomColors Custom = FCustomColors;
    const std::optional<TColor> Chosen = RunChooser(Owner, ColorToRGB(FColor, palette()), Custom);
    if (Chosen) {
        FColor = *Chosen;
        FCustomColors = Custom;
    }
    Back.Restore();
    return Chosen.has_value();
}
