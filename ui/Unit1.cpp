// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "platform/activation.h"
#include "platform/querybox.h"
#include "ui/getcolor.h"
#include "ui_Unit1.h"

// The pictures live in the static ui library, whose resources are not
// registered by themselves.
static void InitUnit1Resources()
{
    Q_INIT_RESOURCE(unit1);
}

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* Parent)
    : TForm(Parent)
    , FUi(new Ui::TForm1)
{
    InitUnit1Resources();
    setObjectName(QStringLiteral("Form1"));
    FUi->setupUi(this);
    GetColorBtn = FUi->GetColorBtn;
    MainMenu1 = FUi->MainMenu1;
    File1 = FUi->File1;
    GetColor1 = FUi->GetColor1;
    Stayontop1 = FUi->Stayontop1;
    Retaincolorsetting1 = FUi->Retaincolorsetting1;
    N1 = FUi->N1;
    ApplyDesign(QSize(property("ClientWidth").toInt(), property("ClientHeight").toInt()),
        QPoint(property("Left").toInt(), property("Top").toInt()));
    // The form's OnActivate; the toolkit has no such event of its own.
    OnFirstActivate(this, [this] { FormActivate(this); });
}

TForm1::~TForm1()
{
    delete FUi;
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

void TForm1::FormActivate(QObject* /*Sender*/)
{
    ResetColor = true;
}
