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
Reading Clamp(int position, int max)
{
    const int m = std::max(max, 1);
    const int p = std::clamp(position, 0, m);
    return { static_cast<std::uint32_t>(p), static_cast<std::uint32_t>(m) };
}

soft::Float Intensity(Reading r)
{
    return soft::RoundToWidth(soft::Divide(r.Max - r.Position, r.Max), ExtendedWidth);
}

soft::Float SingleIntensity(Reading r)
{
    return soft::RoundToWidth(Intensity(r), SingleWidth);
}

// The eight-character text of a single-precision value in 0..1.
std::string TextOf(soft::Float single)
{
    const soft::Float scaled = soft::RoundToWidth(soft::Multiply(single, TenPow17), ExtendedWidth);
    std::uint64_t units = soft::RoundToInteger(scaled); // 0 .. 10^17

    // Eighteen digits: the units digit and seventeen decimals.
    char digits[18];
    for (int i = 17; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    // Cut to six decimals; a seventh decimal of 5 or more rounds up, carrying
    // to the left as far as needed. A value of at most 1 never carries past
    // the units digit.
    if (digits[7] >= '5') {
        for (int i = 6; i >= 0; --i) {
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
        }
    }
    std::string text(8, '.');
    text[0] = digits[0];
    std::copy(digits + 1, digits + 7, text.begin() + 2);
    return text;
}

// The single-precision fraction f of a byte, before it meets a track's Max.
soft::Float ByteFraction(int byte)
{
    const auto b = static_cast<std::uint64_t>(std::clamp(byte, 0, 255));
    const soft::Float f = soft::RoundToWidth(soft::Multiply(OneOver255, b), ExtendedWidth);
    return soft::RoundToWidth(f, SingleWidth);
}

int PositionOf(soft::Float fraction, int max)
{
    const auto m = static_cast<std::uint32_t>(std::max(max, 1));
    const soft::Float product = soft::RoundToWidth(soft::Multiply(fraction, m), ExtendedWidth);
    // fraction <= 1, so k <= m.
    const auto k = static_cast<std::uint32_t>(soft::TruncateToInteger(product));
    return static_cast<int>(m - k);
}

} // namespace

Extended ChannelIntensity(int Position, int Max)
{
    const soft::Float q = Intensity(Clamp(Position, Max));
    return { q.Significand, q.Exponent };
}

int ChannelByte(int Position, int Max)
{
    const soft::Float product
        = soft::RoundToWidth(soft::Multiply(Intensity(Clamp(Position, Max)), 255), ExtendedWidth);
    return static_cast<int>(soft::TruncateToInteger(product));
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
    const auto r = static_cast<TColor>(ChannelByte(Red.Position, Red.Max));
    const auto g = static_cast<TColor>(ChannelByte(Green.Position, Green.Max));
    const auto b = static_cast<TColor>(ChannelByte(Blue.Position, Blue.Max));
    return r + g * 256u + b * 65536u + 0x02000000u;
}

std::string QuakeColorString(Track Red, Track Green, Track Blue)
{
    const soft::Float r = SingleIntensity(Clamp(Red.Position, Red.Max));
    const soft::Float g = SingleIntensity(Clamp(Green.Position, Green.Max));
    const soft::Float b = SingleIntensity(Clamp(Blue.Position, Blue.Max));
    return TextOf(r) + ' ' + TextOf(g) + ' ' + TextOf(b);
}

Positions ColorToPositions(TColor Color, int RedMax, int GreenMax, int BlueMax)
{
    const soft::Float r = ByteFraction(static_cast<int>(Color & 0xFFu));
    const soft::Float g = ByteFraction(static_cast<int>((Color >> 8) & 0xFFu));
    const soft::Float b = ByteFraction(static_cast<int>((Color >> 16) & 0xFFu));
    return { PositionOf(r, RedMax), PositionOf(g, GreenMax), PositionOf(b, BlueMax) };
}

} // namespace lightcolor
