// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "platform/display.h"
#include "platform/querybox.h"
#include "ui/getcolor.h"

#include <QGuiApplication>

// The window's definition holds its pictures in the resources of this static
// library, which are registered only when asked for. (Q_INIT_RESOURCE must be
// used outside any namespace.)
static void RegisterUnit1Resources()
{
    Q_INIT_RESOURCE(unit1);
}

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* Parent)
    : TForm(Parent)
{
    RegisterUnit1Resources();
    setupUi(this);
    ApplyDesign();
    FitStayOnTop(QGuiApplication::platformName());
    // The form's activation, run once, here. Bound to the window's first
    // activation instead, it would come too late where a command arrives
    // before it (no window manager to activate the window, or the button
    // pressed through accessibility), and too late again where that command
    // was "Retain color setting", whose mark it would then contradict.
    FormActivate(this);
}

void TForm1::GetColorBtnClick(QObject* /*Sender*/)
{
    QString S;
    if (GetLightColor(S, ResetColor))
        InputQuery(QStringLiteral("Quake color string"),
            QStringLiteral("This is the _color string that represents your color"), S);
}

void TForm1::Retaincolorsetting1Click(QObject* /*Sender*/)
{
    if (Retaincolorsetting1->isChecked()) {
        Retaincolorsetting1->setChecked(false);
        ResetColor = true;
    } else {
        Retaincolorsetting1->setChecked(true);
        ResetColor = false;
    }
}

void TForm1::Stayontop1Click(QObject* /*Sender*/)
{
    if (Stayontop1->isChecked()) {
        Stayontop1->setChecked(false);
        SetFormStyle(fsNormal);
    } else {
        Stayontop1->setChecked(true);
        SetFormStyle(fsStayOnTop);
    }
}

void TForm1::FitStayOnTop(QStringView Platform)
{
    const bool Works = KeepsWindowsOnTop(Platform);
    Stayontop1->setEnabled(Works);
    Stayontop1->setToolTip(Works ? QString()
                                 : QStringLiteral("Wayland leaves a window's stacking to the desktop: its "
                                                  "window menu (Alt+Space on GNOME) has \"Always on Top\""));
    File1->setToolTipsVisible(!Works);
}

void TForm1::FormActivate(QObject* /*Sender*/)
{
    ResetColor = true;
}
