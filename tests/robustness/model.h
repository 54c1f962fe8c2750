// SPDX-License-Identifier: MIT
// What the random-use test expects the user to see: its own account of the
// tracks, the preview, the check marks, the focused control, the custom
// colours and the places, kept from the documented behaviour (the palette
// is written out, not read from the dialog), and the checks that compare it
// with the windows between the steps.
#pragma once

#include "common/input.h"
#include "common/tracks.h"
#include "lightcolor/lightcolor.h"
#include "platform/colordialog.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <optional>

namespace randomuse {

using lightcolor::Positions;

constexpr int TrackMax = 20;

inline QString Show(const Positions& T)
{
    return QStringLiteral("%1,%2,%3").arg(T.Red).arg(T.Green).arg(T.Blue);
}

inline TColor ColourOf(const Positions& T)
{
    return lightcolor::GetColorValue({ T.Red, TrackMax }, { T.Green, TrackMax }, { T.Blue, TrackMax });
}

inline QString QuakeOf(const Positions& T)
{
    return QString::fromStdString(
        lightcolor::QuakeColorString({ T.Red, TrackMax }, { T.Green, TrackMax }, { T.Blue, TrackMax }));
}

inline Positions TracksOf(TColor Color)
{
    return lightcolor::ColorToPositions(Color, TrackMax, TrackMax, TrackMax);
}

inline int Clamp(int Position)
{
    return qBound(0, Position, TrackMax);
}

inline int& Channel(Positions& T, int Index)
{
    return Index == 0 ? T.Red : Index == 1 ? T.Green : T.Blue;
}

// The 19 swatches and their colours, as the dialog's design gives them.
struct Swatch {
    const char* Name;
    TColor Colour;
};
inline constexpr std::array<Swatch, 19> Palette { {
    { "Panel3", 0x0000FF },
    { "Panel4", 0x00FF00 },
    { "Panel5", 0xFF0000 },
    { "Panel6", 0xFFFFFF },
    { "Panel7", 0xC0C0C0 },
    { "Panel8", 0x808080 },
    { "Panel9", 0x000000 },
    { "Panel10", 0x0000FF },
    { "Panel11", 0x00FF00 },
    { "Panel12", 0xFF0000 },
    { "Panel13", 0x00FFFF },
    { "Panel14", 0x0000C0 },
    { "Panel15", 0x00C000 },
    { "Panel16", 0xC00000 },
    { "Panel17", 0xFF00FF },
    { "Panel18", 0x000080 },
    { "Panel19", 0x008000 },
    { "Panel20", 0x800000 },
    { "Panel21", 0x808000 },
} };

// A key on the focused control: the key and its modifiers.
struct Press {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

inline bool IsEnter(const Press& P)
{
    return P.Key == Qt::Key_Return || P.Key == Qt::Key_Enter;
}

// Where a scroll key takes a focused track from Position; nothing for the
// other keys.
inline std::optional<int> ScrollTo(const Press& P, int Position)
{
    switch (P.Key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return Clamp(Position - 1);
    case Qt::Key_Down:
    case Qt::Key_Right:
        return Clamp(Position + 1);
    case Qt::Key_PageUp:
        return Clamp(Position - 2);
    case Qt::Key_PageDown:
        return Clamp(Position + 2);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return TrackMax;
    default:
        return std::nullopt;
    }
}

inline std::array<TTrackBar*, 3> TrackBars()
{
    return { GetColorForm->tRed, GetColorForm->tGreen, GetColorForm->tBlue };
}

// The dialog's focus chain: OK, Cancel, "Color Dialog", red, green, blue.
inline std::array<QWidget*, 6> FocusCycle()
{
    return { GetColorForm->BitBtn2, GetColorForm->BitBtn1, GetColorForm->BitBtn3, GetColorForm->tRed,
        GetColorForm->tGreen, GetColorForm->tBlue };
}

// Where Control stands in the focus chain; -1 when it is not in it.
inline int CycleIndex(const QWidget* Control)
{
    const auto Cycle = FocusCycle();
    for (std::size_t I = 0; I < Cycle.size(); ++I)
        if (Cycle[I] == Control)
            return int(I);
    return -1;
}

inline QString NameOf(const QWidget* W)
{
    return W ? W->objectName() : QStringLiteral("(none)");
}

// The shown top-level windows, as "Class:Title", sorted.
inline QStringList VisibleWindows()
{
    QStringList Names;
    for (const QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible())
            Names << QString::fromLatin1(W->metaObject()->className()) + QLatin1Char(':') + W->windowTitle();
    Names.sort();
    return Names;
}

inline QStringList WindowsOf(std::initializer_list<const QWidget*> Windows)
{
    QStringList Names;
    for (const QWidget* W : Windows)
        Names << QString::fromLatin1(W->metaObject()->className()) + QLatin1Char(':') + W->windowTitle();
    Names.sort();
    return Names;
}

// What the user must see.
struct Model {
    Positions Tracks {};
    TColor Preview = clWhite;
    bool Retain = false;
    bool OnTop = false;
    bool DialogShownBefore = false;
    QPoint DialogPlace { 185, 117 };
    QWidget* DialogFocus = nullptr; // the focused control when it last closed
    std::array<TColor, TColorDialog::CustomColorCount> Custom {};
    // Where the main window stands and how big it is, from its first showing.
    QPoint MainPlace;
    QSize MainSize;

    // A Get Color opens the dialog: the tracks go back to full intensity
    // unless "Retain color setting" is checked, the preview shows their
    // colour.
    void OpenDialog()
    {
        if (!Retain)
            Tracks = {};
        Preview = ColourOf(Tracks);
    }
    // The control a showing of the dialog gives the focus: OK at the first,
    // later the one that had it when the dialog last closed.
    QWidget* OpeningFocus() const { return DialogShownBefore ? DialogFocus : GetColorForm->BitBtn2; }
    // A swatch or the chooser's end: the tracks from the colour, which the
    // preview shows exactly.
    void ShowColour(TColor Colour)
    {
        Tracks = TracksOf(Colour);
        Preview = Colour;
    }
    // A track moved by the user: the preview follows the tracks.
    void MoveTrack(int Index, int To)
    {
        Channel(Tracks, Index) = To;
        Preview = ColourOf(Tracks);
    }
};

inline void CheckTracks(const Model& M)
{
    for (TTrackBar* Track : TrackBars()) {
        QVERIFY2(Track->Position() >= 0 && Track->Position() <= TrackMax,
            qPrintable(QStringLiteral("%1 at %2").arg(Track->objectName()).arg(Track->Position())));
        QCOMPARE(Track->Min(), 0);
        QCOMPARE(Track->Max(), TrackMax);
    }
    QCOMPARE(Show(testing::TracksNow()), Show(M.Tracks));
}

// Between commands: only the main window, nothing modal, no menu open, the
// options as the user left them.
inline void CheckIdle(const Model& M)
{
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(VisibleWindows(), WindowsOf({ Form1 }));
    QVERIFY(!GetColorForm->InModalRun());
    QCOMPARE(Form1->Retaincolorsetting1->isChecked(), M.Retain);
    QCOMPARE(Form1->Stayontop1->isChecked(), M.OnTop);
    QCOMPARE(Form1->FormStyle(), M.OnTop ? fsStayOnTop : fsNormal);
    QCOMPARE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint), M.OnTop);
    QCOMPARE(Form1->pos(), M.MainPlace);
    QCOMPARE(Form1->size(), M.MainSize);
    QCOMPARE(Form1->focusWidget(), static_cast<QWidget*>(Form1->GetColorBtn));
    QVERIFY(Form1->isEnabled());
    CheckTracks(M);
}

// While the dialog runs, between its steps.
inline void CheckDialog(const Model& M)
{
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(GetColorForm));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(VisibleWindows(), WindowsOf({ Form1, GetColorForm }));
    QVERIFY(GetColorForm->InModalRun());
    QCOMPARE(GetColorForm->ModalResult(), mrNone);
    CheckTracks(M);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(testing::Hex(GetColorForm->ColorPanel->Color()), testing::Hex(M.Preview));
    QWidget* Focus = QApplication::focusWidget();
    QVERIFY2(CycleIndex(Focus) >= 0, qPrintable(QStringLiteral("focus on ") + NameOf(Focus)));
}

} // namespace randomuse
