// SPDX-License-Identifier: MIT
#include "ui/getcolor.h"

#include "lightcolor/lightcolor.h"

// The dialog's definition holds its glyph in the resources of this static
// library, which are registered only when asked for. (Q_INIT_RESOURCE must be
// used outside any namespace.)
static void RegisterGetColorResources()
{
    Q_INIT_RESOURCE(getcolor);
}

TGetColorForm* GetColorForm = nullptr;

namespace {

lightcolor::Track Reading(const TTrackBar& Track)
{
    return { Track.Position(), Track.Max() };
}

} // namespace

TGetColorForm::TGetColorForm(QWidget* Parent)
    : TForm(Parent)
{
    RegisterGetColorResources();
    setupUi(this);
    ApplyDesign();
}

TColor TGetColorForm::GetColorValue() const
{
    return lightcolor::GetColorValue(Reading(*tRed), Reading(*tGreen), Reading(*tBlue));
}

QString TGetColorForm::QuakeColorString() const
{
    return QString::fromStdString(
        lightcolor::QuakeColorString(Reading(*tRed), Reading(*tGreen), Reading(*tBlue)));
}

void TGetColorForm::UpdateColorValue(QObject*)
{
    ColorPanel->SetColor(GetColorValue());
}

void TGetColorForm::QuickColorValue(QObject* Sender)
{
    const TPanel* Panel = qobject_cast<TPanel*>(Sender);
    if (!Panel)
        return;
    const TColor Color = Panel->Color();
    const lightcolor::Positions Positions
        = lightcolor::ColorToPositions(Color, tRed->Max(), tGreen->Max(), tBlue->Max());
    tRed->SetPosition(Positions.Red);
    tGreen->SetPosition(Positions.Green);
    tBlue->SetPosition(Positions.Blue);
    ColorPanel->SetColor(Color);
}

void TGetColorForm::BitBtn3Click(QObject*)
{
    ColorDialog1->SetColor(ColorPanel->Color());
    if (ColorDialog1->Execute())
        ColorPanel->SetColor(ColorDialog1->Color());
    QuickColorValue(ColorPanel);
}

bool GetLightColor(QString& S, bool Reset)
{
    if (Reset) {
        GetColorForm->tRed->SetPosition(0);
        GetColorForm->tGreen->SetPosition(0);
        GetColorForm->tBlue->SetPosition(0);
    }
    GetColorForm->ColorPanel->SetColor(GetColorForm->GetColorValue());
    if (GetColorForm->ShowModal() != mrOk)
        return false;
    S = GetColorForm->QuakeColorString();
    return true;
}
