// SPDX-License-Identifier: MIT
#include "lightcolor/softfloat.h"

namespace lightcolor::soft {
namespace {

constexpr std::uint64_t Low32 = 0xFFFFFFFFu;

int BitLength64(std::uint64_t X)
{
    int N = 0;
    while (X != 0) {
        ++N;
        X >>= 1;
    }
    return N;
}

// X >> N for 0 <= N; shifts of 128 or more give zero.
U128 ShiftRight(U128 X, int N)
{
    if (N <= 0)
        return X;
    if (N >= 128)
        return {};
    if (N >= 64)
        return { 0, X.Hi >> (N - 64) };
    return { X.Hi >> N, (X.Lo >> N) | (X.Hi << (64 - N)) };
}

// Whether any of the N lowest bits of X is set, for 0 <= N.
bool AnyLowBits(U128 X, int N)
{
    if (N <= 0)
        return false;
    if (N >= 128)
        return X.Hi != 0 || X.Lo != 0;
    if (N >= 64)
        return X.Lo != 0 || (N > 64 && (X.Hi << (128 - N)) != 0);
    return (X.Lo << (64 - N)) != 0;
}

// Bit N of X, for 0 <= N < 128.
bool BitAt(U128 X, int N)
{
    return N >= 64 ? ((X.Hi >> (N - 64)) & 1u) != 0 : ((X.Lo >> N) & 1u) != 0;
}

U128 Increment(U128 X)
{
    ++X.Lo;
    if (X.Lo == 0)
        ++X.Hi;
    return X;
}

} // namespace

int BitLength(U128 X)
{
    return X.Hi != 0 ? 64 + BitLength64(X.Hi) : BitLength64(X.Lo);
}

U128 Multiply(std::uint64_t A, std::uint64_t B)
{
    // Schoolbook multiplication in 32-bit limbs; no partial sum overflows.
    const std::uint64_t ALo = A & Low32, AHi = A >> 32;
    const std::uint64_t BLo = B & Low32, BHi = B >> 32;
    const std::uint64_t LowLow = ALo * BLo;
    const std::uint64_t LowHigh = ALo * BHi;
    const std::uint64_t HighLow = AHi * BLo;
    const std::uint64_t HighHigh = AHi * BHi;
    const std::uint64_t Middle = (LowLow >> 32) + (LowHigh & Low32) + (HighLow & Low32);
    return { HighHigh + (LowHigh >> 32) + (HighLow >> 32) + (Middle >> 32),
        (Middle << 32) | (LowLow & Low32) };
}

Exact Multiply(Float X, std::uint64_t B)
{
    return { Multiply(X.Significand, B), X.Exponent, false };
}

Exact Divide(std::uint32_t N, std::uint32_t D)
{
    // Long division in 32-bit limbs: the integer part and three fractional
    // limbs. Each remainder is below D < 2^32, so (Remainder << 32) fits 64 bits.
    std::uint64_t Remainder = N;
    std::uint64_t Limbs[4];
    for (std::uint64_t& Limb : Limbs) {
        Limb = Remainder / D;
        Remainder = ((Remainder % D) << 32);
    }
    return { { (Limbs[0] << 32) | Limbs[1], (Limbs[2] << 32) | Limbs[3] }, -96, Remainder != 0 };
}

U128 RoundAt(const Exact& X, int Drop)
{
    if (Drop <= 0)
        return X.Magnitude;
    const U128 Kept = ShiftRight(X.Magnitude, Drop);
    const bool Guard = Drop <= 128 && BitAt(X.Magnitude, Drop - 1);
    const bool Rest = AnyLowBits(X.Magnitude, Drop - 1) || X.Sticky;
    const bool Odd = (Kept.Lo & 1u) != 0;
    return Guard && (Rest || Odd) ? Increment(Kept) : Kept;
}

Float RoundToWidth(const Exact& X, int Width)
{
    const int Length = BitLength(X.Magnitude);
    if (Length == 0)
        return {};
    const int Drop = Length > Width ? Length - Width : 0;
    U128 Kept = RoundAt(X, Drop);
    int Exponent = X.Exponent + Drop;
    if (BitLength(Kept) > Width) {
        // The carry made the kept bits a power of two one bit too long.
        Kept = ShiftRight(Kept, 1);
        ++Exponent;
    }
    // Normalise: the significand takes exactly Width bits.
    const int ShortBy = Width - BitLength(Kept);
    return { Kept.Lo << ShortBy, Exponent - ShortBy };
}

Float RoundToWidth(Float X, int Width)
{
    return RoundToWidth(Exact { { 0, X.Significand }, X.Exponent, false }, Width);
}

std::uint64_t RoundToInteger(Float X)
{
    if (X.Exponent >= 0)
        return X.Significand << X.Exponent;
    return RoundAt(Exact { { 0, X.Significand }, X.Exponent, false }, -X.Exponent).Lo;
}

std::uint64_t TruncateToInteger(Float X)
{
    if (X.Exponent >= 0)
        return X.Significand << X.Exponent;
    return ShiftRight(U128 { 0, X.Significand }, -X.Exponent).Lo;
}

} // namespace lightcolor::soft
