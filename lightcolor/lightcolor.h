// SPDX-License-Identifier: MIT
// The light colour model: the arithmetic of Tintbox, free of user-interface
// code. From three track readings it makes the preview colour and the Quake
// `_color` text; from a colour it makes three track positions back.
//
// A track reads Position 0 at the top, meaning full intensity, and Position
// Max at the bottom, meaning none. The intensity of a channel is
// (Max - Position) / Max.
//
// Exactness. Each step rounds to nearest, ties to even, at a stated width:
// extended precision (a 64-bit significand, as the x87 80-bit format) or
// single precision (24 bits, IEEE binary32). Conversions to a channel byte
// and to a track position truncate toward zero. All of it is done in exact
// integer arithmetic (softfloat.h), so the results are the same on every
// compiler, processor and FPU setting, and no text depends on the process
// locale.
//
// Domain and what happens outside it. The domain is Max >= 1, Position in
// 0..Max and Byte in 0..255; the dialog only ever passes Max 20. Outside it
// every operation clamps its inputs first: a Max below 1 counts as 1, a
// Position below 0 as 0 and above Max as Max, a Byte below 0 as 0 and above
// 255 as 255. So every operation is defined for every int, never overflows,
// and always gives a byte in 0..255, a position in 0..Max (of the clamped
// Max) and texts of exactly eight characters (26 for the whole string).
#pragma once

#include <cstdint>
#include <string>

namespace lightcolor {

// A colour: bits 0-7 red, 8-15 green, 16-23 blue; the top byte is its kind.
// This is the program's one colour type: the platform layer paints with it
// and keeps it, top byte included, in its controls.
using TColor = std::uint32_t;

// The kinds, in the top byte (clKindMask): a plain colour has 0x00 there,
// the two others below.
inline constexpr TColor clKindMask = 0xFF000000u;
// Palette-relative: the kind the preview colour is built in. On a display
// with a palette it is painted with the nearest palette colour, elsewhere as
// the same red, green and blue.
inline constexpr TColor clPaletteRelative = 0x02000000u;
// System colour: the low byte is an index into the system's colour table.
inline constexpr TColor clSystemColor = 0x80000000u;

// One track's reading at the moment of the call.
struct Track {
    int Position;
    int Max;
};

// Three track positions, in channel order.
struct Positions {
    int Red;
    int Green;
    int Blue;
    friend bool operator==(const Positions&, const Positions&) = default;
};

// An extended-precision value, Significand * 2^Exponent, as the model's
// steps produce it: a non-zero Significand has its top bit (bit 63) set;
// zero is Significand 0 with Exponent 0. Two values are equal exactly when
// their fields are.
struct Extended {
    std::uint64_t Significand;
    int Exponent;
    friend bool operator==(const Extended&, const Extended&) = default;
};

// The intensity (Max - Position) / Max, rounded once to extended precision.
Extended ChannelIntensity(int Position, int Max);

// The channel byte: the intensity times 255, rounded to extended precision,
// truncated toward zero. With Max 20 this is floor(255 * (20 - Position) / 20).
int ChannelByte(int Position, int Max);

// The intensity as eight characters "d.dddddd": the intensity narrowed to
// single precision, then written with six decimals, a half rounded up.
std::string IntensityText(int Position, int Max);

// The track position that a channel byte gives: Max - trunc(Max * f), where
// f = Byte * (1/255) rounded to extended, then to single precision, and 1/255
// is the extended constant nearest to it (significand 0x8080808080808081).
int ByteToPosition(int Byte, int Max);

// The preview colour of three tracks: R + G*256 + B*65536 + clPaletteRelative
// with each channel's byte from ChannelByte.
TColor GetColorValue(Track Red, Track Green, Track Blue);

// The Quake `_color` text of three tracks: the red, green and blue
// IntensityText joined by single blanks, e.g. "1.000000 0.500000 0.000000".
std::string QuakeColorString(Track Red, Track Green, Track Blue);

// The positions that a colour's red (bits 0-7), green (8-15) and blue
// (16-23) bytes give on tracks of the given Max; the top byte is ignored.
Positions ColorToPositions(TColor Color, int RedMax, int GreenMax, int BlueMax);

} // namespace lightcolor
