// SPDX-License-Identifier: MIT
#include "lightcolor/lightcolor.h"

#include "lightcolor/softfloat.h"

#include <algorithm>

namespace lightcolor {
namespace {

constexpr int ExtendedWidth = 64;
constexpr int SingleWidth = 24;

// The extended-precision constant nearest to 1/255: 0x8080808080808081 * 2^-71,
// slightly more than one 255th.
constexpr soft::Float OneOver255 { 0x8080808080808081u, -71 };

// 10^17, exact in extended precision (57 bits).
constexpr std::uint64_t TenPow17 = 100000000000000000u;

struct Reading {
    std::uint32_t Position;
    std::uint32_t Max;
};

// The domain's clamp (see the header): Max >= 1, 0 <= Position <= Max.
Reading Clamp(int Position, int Max)
{
    const int ClampedMax = std::max(Max, 1);
    const int ClampedPosition = std::clamp(Position, 0, ClampedMax);
    return { static_cast<std::uint32_t>(ClampedPosition), static_cast<std::uint32_t>(ClampedMax) };
}

soft::Float Intensity(Reading Track)
{
    return soft::RoundToWidth(soft::Divide(Track.Max - Track.Position, Track.Max), ExtendedWidth);
}

soft::Float SingleIntensity(Reading Track)
{
    return soft::RoundToWidth(Intensity(Track), SingleWidth);
}

// The eight-character text of a single-precision value in 0..1.
std::string TextOf(soft::Float Single)
{
    const soft::Float Scaled = soft::RoundToWidth(soft::Multiply(Single, TenPow17), ExtendedWidth);
    std::uint64_t Units = soft::RoundToInteger(Scaled); // 0 .. 10^17

    // Eighteen digits: the units digit and seventeen decimals.
    char Digits[18];
    for (int I = 17; I >= 0; --I) {
        Digits[I] = static_cast<char>('0' + Units % 10);
        Units /= 10;
    }
    // Cut to six decimals; a seventh decimal of 5 or more rounds up, carrying
    // to the left as far as needed. A value of at most 1 never carries past
    // the units digit.
    if (Digits[7] >= '5') {
        for (int I = 6; I >= 0; --I) {
            if (Digits[I] != '9') {
                ++Digits[I];
                break;
            }
            Digits[I] = '0';
        }
    }
    std::string Text(8, '.');
    Text[0] = Digits[0];
    std::copy(Digits + 1, Digits + 7, Text.begin() + 2);
    return Text;
}

// The single-precision fraction f of a byte, before it meets a track's Max.
soft::Float ByteFraction(int Byte)
{
    const auto Clamped = static_cast<std::uint64_t>(std::clamp(Byte, 0, 255));
    const soft::Float Fraction = soft::RoundToWidth(soft::Multiply(OneOver255, Clamped), ExtendedWidth);
    return soft::RoundToWidth(Fraction, SingleWidth);
}

int PositionOf(soft::Float Fraction, int Max)
{
    const auto ClampedMax = static_cast<std::uint32_t>(std::max(Max, 1));
    const soft::Float Product = soft::RoundToWidth(soft::Multiply(Fraction, ClampedMax), ExtendedWidth);
    // Fraction <= 1, so Steps <= ClampedMax.
    const auto Steps = static_cast<std::uint32_t>(soft::TruncateToInteger(Product));
    return static_cast<int>(ClampedMax - Steps);
}

} // namespace

Extended ChannelIntensity(int Position, int Max)
{
    const soft::Float Value = Intensity(Clamp(Position, Max));
    return { Value.Significand, Value.Exponent };
}

int ChannelByte(int Position, int Max)
{
    const soft::Float Product
        = soft::RoundToWidth(soft::Multiply(Intensity(Clamp(Position, Max)), 255), ExtendedWidth);
    return static_cast<int>(soft::TruncateToInteger(Product));
}

std::string IntensityText(int Position, int Max)
{
    return TextOf(SingleIntensity(Clamp(Position, Max)));
}

int ByteToPosition(int Byte, int Max)
{
    return PositionOf(ByteFraction(Byte), Max);
}

TColor GetColorValue(Track Red, Track Green, Track Blue)
{
    const auto R = static_cast<TColor>(ChannelByte(Red.Position, Red.Max));
    const auto G = static_cast<TColor>(ChannelByte(Green.Position, Green.Max));
    const auto B = static_cast<TColor>(ChannelByte(Blue.Position, Blue.Max));
    return R + G * 256u + B * 65536u + clPaletteRelative;
}

std::string QuakeColorString(Track Red, Track Green, Track Blue)
{
    const soft::Float R = SingleIntensity(Clamp(Red.Position, Red.Max));
    const soft::Float G = SingleIntensity(Clamp(Green.Position, Green.Max));
    const soft::Float B = SingleIntensity(Clamp(Blue.Position, Blue.Max));
    return TextOf(R) + ' ' + TextOf(G) + ' ' + TextOf(B);
}

Positions ColorToPositions(TColor Color, int RedMax, int GreenMax, int BlueMax)
{
    const soft::Float R = ByteFraction(static_cast<int>(Color & 0xFFu));
    const soft::Float G = ByteFraction(static_cast<int>((Color >> 8) & 0xFFu));
    const soft::Float B = ByteFraction(static_cast<int>((Color >> 16) & 0xFFu));
    return { PositionOf(R, RedMax), PositionOf(G, GreenMax), PositionOf(B, BlueMax) };
}

} // namespace lightcolor
