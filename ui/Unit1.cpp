// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "platform/display.h"
#include "platform/menu.h"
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

namespace {

// Flips the check mark of Item (the menu leaves it to the handler) and
// returns the new one.
bool Toggle(TMenuItem* Item)
{
    Item->setChecked(!Item->isChecked());
    return Item->isChecked();
}

} // namespace

TForm1::TForm1(QWidget* Parent)
    : TForm(Parent)
{
    RegisterUnit1Resources();
    setupUi(this);
    ApplyDesign();
    FitStayOnTop(QGuiApplication::platformName());
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

bool TForm1::ResetColor() const
{
    return !Retaincolorsetting1->isChecked();
}

void TForm1::GetColorBtnClick(QObject* /*Sender*/)
{
    QString S;
    if (GetLightColor(S, ResetColor()))
        InputQuery(QStringLiteral("Quake color string"),
            QStringLiteral("This is the _color string that represents your color"), S);
}

void TForm1::Retaincolorsetting1Click(QObject* /*Sender*/)
{
    Toggle(Retaincolorsetting1);
}

void TForm1::Stayontop1Click(QObject* /*Sender*/)
{
    SetFormStyle(Toggle(Stayontop1) ? fsStayOnTop : fsNormal);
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
