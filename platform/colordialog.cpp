// SPDX-License-Identifier: MIT
#include "platform/colordialog.h"

#include "platform/modal.h"

#include <QApplication>
#include <QColorDialog>
#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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

#ifdef Q_OS_WIN
// On Windows Qt keeps those settings in the registry, under
// HKEY_CURRENT_USER\Software\QtProject, which no path moves. For the life
// of a RegistryAway the process's HKEY_CURRENT_USER is a volatile key of its
// own, empty and never saved: Qt reads nothing there, and its writes fail,
// since a volatile key cannot hold the lasting keys Qt makes. The key goes
// again at the end (and with the session, should the process die first).
class RegistryAway {
public:
    RegistryAway()
    {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, Name, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                &FKey, nullptr)
            != ERROR_SUCCESS) {
            FKey = nullptr;
            return;
        }
        if (RegOverridePredefKey(HKEY_CURRENT_USER, FKey) != ERROR_SUCCESS)
            Remove();
    }
    ~RegistryAway()
    {
        if (!FKey)
            return;
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        Remove();
    }
    RegistryAway(const RegistryAway&) = delete;
    RegistryAway& operator=(const RegistryAway&) = delete;

private:
    void Remove()
    {
        RegCloseKey(FKey);
        FKey = nullptr;
        RegDeleteKeyW(HKEY_CURRENT_USER, Name);
    }

    static constexpr const wchar_t* Name = L"Software\\Tintbox (volatile)";
    HKEY FKey = nullptr;
};
#else
// Elsewhere the paths set by KeepQtSettingsAway are enough.
class RegistryAway { };
#endif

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

    // Qt reads the store from its settings on first use and writes it back
    // whenever a chooser goes away: both happen within this scope.
    [[maybe_unused]] const RegistryAway Away;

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
