// SPDX-License-Identifier: MIT
// libFuzzer target for the light colour model over every integer input.
//
// Each input gives three tracks (any Position, any Max), a byte and a colour
// (fuzz_input.h). For every input the target checks what must always hold:
// bytes in 0..255, positions in 0..Max of the clamped Max, intensities in
// 0..1, texts of the form d.dddddd (26 characters for the whole string), the
// preview's top byte 0x02 and the colour's top byte ignored; and it checks
// every result against the MPFR oracle at the clamped inputs, which is the
// model's stated contract outside the domain and plain equality inside it.
// Built with -fsanitize=fuzzer,address,undefined, so undefined behaviour
// anywhere in the model stops the run as well.
#include "fuzz_input.h"

#include "lightcolor/lightcolor.h"
#include "tests/lightcolor/oracle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace lightcolor;

namespace {

lightcolor_oracle::Oracle& TheOracle()
{
    static lightcolor_oracle::Oracle oracle;
    return oracle;
}

const lightcolor_fuzz::Input* current = nullptr;

// Reports a broken property with the input that broke it and stops the run;
// libFuzzer then keeps the input as a crash file.
[[noreturn]] void Fail(const std::string& what)
{
    const auto& in = *current;
    std::fprintf(stderr, "FAILED: %s\n  red (%d, %d) green (%d, %d) blue (%d, %d) byte %d colour 0x%08x\n",
        what.c_str(), in.RedPosition, in.RedMax, in.GreenPosition, in.GreenMax, in.BluePosition, in.BlueMax,
        in.Byte, in.Color);
    std::abort();
}

void Expect(bool holds, const std::string& what)
{
    if (!holds)
        Fail(what);
}

struct Clamped {
    int Position;
    int Max;
};

// The domain's clamp as the model's contract states it, written anew here.
Clamped Clamp(Track t)
{
    const int max = t.Max < 1 ? 1 : t.Max;
    const int position = t.Position < 0 ? 0 : (t.Position > max ? max : t.Position);
    return { position, max };
}

int ClampByte(int byte)
{
    return byte < 0 ? 0 : (byte > 255 ? 255 : byte);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "d.dddddd" with a value from 0 to 1.
bool IsIntensityText(const std::string& text)
{
    if (text.size() != 8 || text[1] != '.' || !std::all_of(text.begin() + 2, text.end(), IsDigit))
        return false;
    return text[0] == '0' || (text[0] == '1' && text.substr(2) == "000000");
}

// An extended value in its normal form and from 0 to 1.
bool IsUnitExtended(Extended e)
{
    if (e.Significand == 0)
        return e.Exponent == 0;
    if ((e.Significand >> 63) != 1)
        return false;
    return e.Exponent < -63 || (e.Exponent == -63 && e.Significand == (1ull << 63));
}

std::string Name(const char* channel, const char* what)
{
    return std::string(channel) + " " + what;
}

// One track's operations; returns its byte and text for the joined checks.
void CheckTrack(const char* channel, Track t, int* byte, std::string* text)
{
    auto& oracle = TheOracle();
    const Clamped c = Clamp(t);

    const Extended q = ChannelIntensity(t.Position, t.Max);
    Expect(IsUnitExtended(q), Name(channel, "ChannelIntensity out of range or not normal"));
    oracle.Intensity(oracle.q, c.Position, c.Max);
    Expect(oracle.Equals(oracle.q, q), Name(channel, "ChannelIntensity differs from the oracle"));

    *byte = ChannelByte(t.Position, t.Max);
    Expect(*byte >= 0 && *byte <= 255, Name(channel, "ChannelByte out of 0..255"));
    Expect(*byte == oracle.Byte(c.Position, c.Max), Name(channel, "ChannelByte differs from the oracle"));

    *text = IntensityText(t.Position, t.Max);
    Expect(IsIntensityText(*text), Name(channel, "IntensityText not d.dddddd in 0..1: ") + *text);
    Expect(*text == oracle.Text(c.Position, c.Max),
        Name(channel, "IntensityText differs from the oracle: ") + *text);
}

void CheckByte(const char* channel, int byte, int max)
{
    const int clampedMax = max < 1 ? 1 : max;
    const int position = ByteToPosition(byte, max);
    Expect(position >= 0 && position <= clampedMax, Name(channel, "ByteToPosition out of 0..Max"));
    Expect(position == TheOracle().Position(ClampByte(byte), clampedMax),
        Name(channel, "ByteToPosition differs from the oracle"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const lightcolor_fuzz::Input in = lightcolor_fuzz::Decode(data, size);
    current = &in;
    const Track red { in.RedPosition, in.RedMax };
    const Track green { in.GreenPosition, in.GreenMax };
    const Track blue { in.BluePosition, in.BlueMax };

    int r = 0, g = 0, b = 0;
    std::string rText, gText, bText;
    CheckTrack("red", red, &r, &rText);
    CheckTrack("green", green, &g, &gText);
    CheckTrack("blue", blue, &b, &bText);

    const TColor preview = GetColorValue(red, green, blue);
    Expect(preview
            == static_cast<TColor>(r) + static_cast<TColor>(g) * 256u + static_cast<TColor>(b) * 65536u
                + 0x02000000u,
        "GetColorValue is not the channel bytes with 0x02 on top");

    const std::string quake = QuakeColorString(red, green, blue);
    Expect(quake.size() == 26 && quake == rText + ' ' + gText + ' ' + bText,
        "QuakeColorString is not the three texts joined by blanks: " + quake);

    CheckByte("red", in.Byte, in.RedMax);
    CheckByte("green", in.Byte, in.GreenMax);
    CheckByte("blue", in.Byte, in.BlueMax);

    const Positions p = ColorToPositions(in.Color, in.RedMax, in.GreenMax, in.BlueMax);
    const auto byteOf = [&](int shift) { return static_cast<int>((in.Color >> shift) & 0xFFu); };
    Expect(p
            == Positions { ByteToPosition(byteOf(0), in.RedMax), ByteToPosition(byteOf(8), in.GreenMax),
                ByteToPosition(byteOf(16), in.BlueMax) },
        "ColorToPositions differs from ByteToPosition of its bytes");
    CheckByte("red of colour", byteOf(0), in.RedMax);
    CheckByte("green of colour", byteOf(8), in.GreenMax);
    CheckByte("blue of colour", byteOf(16), in.BlueMax);
    Expect(p == ColorToPositions(in.Color ^ 0xFF000000u, in.RedMax, in.GreenMax, in.BlueMax),
        "ColorToPositions depends on the top byte");

    current = nullptr;
    return 0;
}
