// SPDX-License-Identifier: MIT
// The dialog's three tracks as the model's Positions (red, green, blue).
//
//  TracksNow()     where the tracks of GetColorForm stand.
//  SetTracks(P)    moves them there, as the program's code would.
//  toString(P)     "tracks R, G, B" for QCOMPARE's report; Positions may
//                  also be a column of a data-driven test.
#pragma once

#include "lightcolor/lightcolor.h"
#include "ui/getcolor.h"

#include <QMetaType>
#include <QString>
#include <QTest>

namespace lightcolor {

// Found by argument-dependent lookup from QCOMPARE.
inline char* toString(const Positions& P)
{
    return qstrdup(
        QStringLiteral("tracks %1, %2, %3").arg(P.Red).arg(P.Green).arg(P.Blue).toLatin1().constData());
}

} // namespace lightcolor

// For the columns of data-driven tests.
Q_DECLARE_METATYPE(lightcolor::Positions)

namespace testing {

inline lightcolor::Positions TracksNow()
{
    return { GetColorForm->tRed->Position(), GetColorForm->tGreen->Position(),
        GetColorForm->tBlue->Position() };
}

inline void SetTracks(const lightcolor::Positions& P)
{
    GetColorForm->tRed->SetPosition(P.Red);
    GetColorForm->tGreen->SetPosition(P.Green);
    GetColorForm->tBlue->SetPosition(P.Blue);
}

} // namespace testing
