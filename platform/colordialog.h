// SPDX-License-Identifier: MIT
// The platform's colour dialog: runs the colour chooser on a colour and
// keeps 16 custom colours for the life of the process.
#pragma once

#include "platform/tcolor.h"

#include <QWidget>
#include <array>
#include <optional>

// The chooser is the system's: on Windows the Windows colour dialog
// (ChooseColorW, colordialog_win.cpp), elsewhere Qt's own QColorDialog widget
// (colordialog_qt.cpp; never a desktop's native dialog, so that it is the
// same on every desktop). The build links one of the two; everything else,
// this contract included, is common (colordialog.cpp).
//
// Options: on Windows cdFullOpen, cdPreventFullOpen, cdSolidColor and
// cdAnyColor are the dialog's own flags; cdShowHelp is kept without effect,
// as there is no help to show. Qt's chooser always shows its custom colours
// and takes any colour, so there every option is kept without effect. Ctl3D
// is kept without effect everywhere: both choosers have the system's look.
//
// A TColorDialog is a component of its form, not a window: it is a QWidget
// only so that a form definition can carry it, and it is never shown. Its
// form (the window it belongs to) is the chooser's owner, disabled while the
// chooser runs.
//
// Custom colours: the component owns its 16 colours for the life of the
// process. At start all are unset, which the chooser shows as white, and
// CustomColor gives clWhite for them. A run offers them to the chooser; only
// a confirmed run takes them back as they then stand. They are stored
// nowhere else: in no file and in no registry key (the Windows dialog keeps
// nothing; Qt's settings are kept away from the disk, colordialog_qt.cpp).
class TColorDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Color READ ColorText WRITE SetColorText)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(TColorDialogOptions Options READ Options WRITE SetOptions)

public:
    enum TColorDialogOption {
        cdFullOpen = 0x1,
        cdPreventFullOpen = 0x2,
        cdShowHelp = 0x4,
        cdSolidColor = 0x8,
        cdAnyColor = 0x10,
    };
    Q_DECLARE_FLAGS(TColorDialogOptions, TColorDialogOption)
    Q_FLAG(TColorDialogOptions)

    static constexpr int CustomColorCount = 16;

    // Color clBlack, no options, Ctl3D true, all custom colours unset.
    explicit TColorDialog(QWidget* Parent = nullptr);

    // The chooser's starting colour before a run, the chosen colour (plain
    // red, green and blue) after a confirmed one. Kept as set, top byte
    // included, until then.
    TColor Color() const { return FColor; }
    void SetColor(TColor Color) { FColor = Color; }
    QString ColorText() const { return ColorName(FColor); }
    void SetColorText(const QString& Name);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Ctl3D) { FCtl3D = Ctl3D; }
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions Options) { FOptions = Options; }

    // Index 0 to 15, as plain colours; clWhite while unset.
    TColor CustomColor(int Index) const;
    void SetCustomColor(int Index, TColor Color);

    // Runs the chooser modally over every window of the program, which are
    // disabled meanwhile (TModalBlock, platform/modal.h), centred on the
    // screen of its form, starting on Color (a system colour resolved
    // first; the top byte of any other kind dropped). True when confirmed,
    // with the chosen colour in Color and the custom colours taken back; false
    // when cancelled, with nothing changed. Afterwards the form is the active
    // window again, its focus where it was.
    bool Execute();

    // Never shown: the component has no look of its own.
    void setVisible(bool Visible) override;

private:
    using TCustomColors = std::array<TColor, CustomColorCount>;

    // The platform's chooser, in the file the build picks. PrepareChooser
    // runs once per component, before anything can reach the chooser's
    // state. RunChooser runs the chooser once, modally over Owner (which may
    // be null) and centred on the screen (platform/modal.h), starting on
    // Start (plain red, green and blue) with Custom offered: it gives the
    // chosen colour, plain, when confirmed, and then Custom holds the 16
    // colours as the chooser left them; nothing when cancelled, and Custom
    // then holds anything.
    static void PrepareChooser();
    std::optional<TColor> RunChooser(QWidget* Owner, TColor Start, TCustomColors& Custom) const;

    TColor FColor = clBlack;
    bool FCtl3D = true;
    TColorDialogOptions FOptions;
    TCustomColors FCustomColors;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TColorDialog::TColorDialogOptions)
