// SPDX-License-Identifier: MIT
#include "ui/getcolor.h"

#include "lightcolor/lightcolor.h"
#include "platform/accessiblecontrols.h"
#include "platform/announcements.h"

#include <QStringList>

#include <charconv>
#include <string>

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

// A track reads to assistive technology as the intensity that the _color
// text gives it: as a number, the one IntensityText writes; as a text, that
// text without the zeros after its second decimal ("0.95", "1.00"). A
// 20-step track's intensities are multiples of 0.05, so the last four of
// the six decimals are always 0 and say nothing to a listener; two is also
// what a screen reader writes where no text reaches it (Orca gives a value
// as many decimals as its increment, 0.05, has), so the words are the same
// under every bridge.
double IntensityValue(int Position, int Max)
{
    const std::string Text = lightcolor::IntensityText(Position, Max);
    double Value = 0;
    std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return Value;
}

QString IntensityWords(int Position, int Max)
{
    std::string Text = lightcolor::IntensityText(Position, Max);
    const std::size_t Shortest = Text.find('.') + 3;
    while (Text.size() > Shortest && Text.back() == '0')
        Text.pop_back();
    return QString::fromStdString(Text);
}

} // namespace

TGetColorForm::TGetColorForm(QWidget* Parent)
    : TForm(Parent)
{
    RegisterGetColorResources();
    setupUi(this);
    ApplyDesign();
    for (TTrackBar* Track : { tRed, tGreen, tBlue })
        SetTrackReading(*Track, { IntensityValue, IntensityWords });
}

TGetColorForm::~TGetColorForm()
{
    if (GetColorForm == this)
        GetColorForm = nullptr;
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

QString TGetColorForm::SpokenColor() const
{
    QStringList Parts;
    if (const QString Words = ColorWords(ColorPanel->Color(), ColorPanel->palette()); !Words.isEmpty())
        Parts << Words;
    Parts << QStringLiteral("red ") + IntensityWords(tRed->Position(), tRed->Max())
          << QStringLiteral("green ") + IntensityWords(tGreen->Position(), tGreen->Max())
          << QStringLiteral("blue ") + IntensityWords(tBlue->Position(), tBlue->Max());
    QString Spoken = Parts.join(QStringLiteral(", "));
    Spoken[0] = Spoken[0].toUpper();
    return Spoken;
}

void TGetColorForm::UpdateColorValue(QObject*)
{
    ColorPanel->SetColor(GetColorValue());
    Announce(this, SpokenColor());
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
    Announce(this, SpokenColor());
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
    GetColorForm->CheckShowModal();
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
