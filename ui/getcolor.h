// SPDX-License-Identifier: MIT
// The "Light Color Selection" dialog and GetLightColor, which runs one
// selection in it.
//
// Two rules give the dialog its character:
//  - the result is always computed from the three tracks, never from the
//    preview, which may show an exact colour that the tracks only
//    approximate;
//  - setting a track from code raises no OnChange, so every handler that
//    moves tracks sets the preview itself (and not always to the colour of
//    the tracks).
//
// To a screen reader the tracks are intensities: a value that rises as the
// colour gets brighter, from 0 (none) to 1 (full), in steps of 0.05, the
// number the _color text gives the track. After every change of colour by a
// handler (a track moved, a swatch, the chooser) the screen reader is told
// the new colour (SpokenColor), wherever the focus is.
#pragma once

#include "platform/form.h"
#include "ui_getcolor.h"

#include <QString>

class TGetColorForm : public TForm, public Ui::TGetColorForm {
    Q_OBJECT

public:
    // Builds the dialog from its definition (getcolor.ui), scaled to the
    // screen, hidden, with the tracks at 0 and the preview clWhite. Parent
    // should be none: the dialog is a window of its own, beneath an "always on
    // top" main window.
    explicit TGetColorForm(QWidget* Parent = nullptr);
    // Clears GetColorForm when it names this dialog.
    ~TGetColorForm() override;

    // The model's preview colour and Quake color string of tRed, tGreen and
    // tBlue, their Position and Max read at the call.
    TColor GetColorValue() const;
    QString QuakeColorString() const;

public slots:
    // OnChange of the tracks: the preview becomes the colour of the tracks.
    void UpdateColorValue(QObject* Sender);
    // OnClick of a swatch (and the chooser's end): the tracks are set from the
    // sender panel's colour and the preview shows that colour exactly.
    void QuickColorValue(QObject* Sender);
    // "Color Dialog": runs the chooser on the preview colour; confirmed, the
    // preview takes the chosen colour; either way the tracks then follow the
    // preview (QuickColorValue with ColorPanel), so a cancel is not neutral.
    void BitBtn3Click(QObject* Sender);

private:
    // The colour as a screen reader says it: the preview's name where it
    // has one (ColorWords), then the intensities of the tracks as OK's text
    // has them, to two decimals: "Silver, red 0.75, green 0.75, blue 0.75",
    // "Red 0.95, green 0.80, blue 0.50".
    QString SpokenColor() const;
};

// The single dialog, created hidden by the start-up code and living until the
// program ends; null before and after.
extern TGetColorForm* GetColorForm;

// Runs one selection in GetColorForm, which must exist. While the dialog is
// showing the call is refused before it changes anything (TInvalidOperation,
// TForm::CheckShowModal). With Reset the tracks go to 0 (full intensity)
// first. The preview opens on the
// colour of the tracks. True when the dialog was closed with OK: S is then
// replaced by the Quake color string of the tracks. False otherwise (Cancel,
// Esc, the close box, the application quitting): S is left alone. Nothing is
// saved before or restored after: the tracks stay where the user left them.
bool GetLightColor(QString& S, bool Reset);
