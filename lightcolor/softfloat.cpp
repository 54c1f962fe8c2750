// SPDX-License-Identifier: MIT
#include "lightcolor/softfloat.h"

namespace lightcolor::soft {
namespace {

constexpr std::uint64_t Low32 = 0xFFFFFFFFu;

int BitLength64(std::uint64_t x)
{
    int n = 0;
    while (x != 0) {
        ++n;
        x >>= 1;
    }
    return n;
}

// x >> n for 0 <= n; shifts of 128 or more give zero.
U128 ShiftRight(U128 x, int n)
{
    if (n <= 0)
        return x;
    if (n >= 128)
        return {};
    if (n >= 64)
        return { 0, x.Hi >> (n - 64) };
    return { x.Hi >> n, (x.Lo >> n) | (x.Hi << (64 - n)) };
}

// Whether any of the n lowest bits of x is set, for 0 <= n.
bool AnyLowBits(U128 x, int n)
{
    if (n <= 0)
        return false;
    if (n >= 128)
        return x.Hi != 0 || x.Lo != 0;
    if (n >= 64)
        return x.Lo != 0 || (n > 64 && (x.Hi << (128 - n)) != 0);
    return (x.Lo << (64 - n)) != 0;
}

// Bit n of x, for 0 <= n < 128.
bool BitAt(U128 x, int n)
{
    return n >= 64 ? ((x.Hi >> (n - 64)) & 1u) != 0 : ((x.Lo >> n) & 1u) != 0;
}

U128 Increment(U128 x)
{
    ++x.Lo;
    if (x.Lo == 0)
        ++x.Hi;
    return x;
}

} // namespace

int BitLength(U128 x)
{
    return x.Hi != 0 ? 64 + BitLength64(x.Hi) : BitLength64(x.Lo);
}

U128 Multiply(std::uint64_t a, std::uint64_t b)
{
    // Schoolbook multiplication in 32-bit limbs; no partial sum overflows.
    const std::uint64_t aLo = a & Low32, aHi = a >> 32;
    const std::uint64_t bLo = b & Low32, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo;
    const std::uint64_t lh = aLo * bHi;
    const std::uint64_t hl = aHi * bLo;
    const std::uint64_t hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & Low32) + (hl & Low32);
    return { hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & Low32) };
}

Exact Multiply(Float x, std::uint64_t b)
{
    return { Multiply(x.Significand, b), x.Exponent, false };
}

Exact Divide(std::uint32_t n, std::uint32_t d)
{
    // Long division in 32-bit limbs: the integer part and three fractional
    // limbs. Each remainder is below d < 2^32, so (r << 32) fits 64 bits.
    std::uint64_t r = n;
    std::uint64_t limbs[4];
    for (std::uint64_t& limb : limbs) {
        limb = r / d;
        r = ((r % d) << 32);
    }
    return { { (limbs[0] << 32) | limbs[1], (limbs[2] << 32) | limbs[3] }, -96, r != 0 };
}

U128 RoundAt(const Exact& x, int drop)
{
    if (drop <= 0)
        return x.Magnitude;
    const U128 kept = ShiftRight(x.Magnitude, drop);
    const bool guard = drop <= 128 && BitAt(x.Magnitude, drop - 1);
    const bool rest = AnyLowBits(x.Magnitude, drop - 1) || x.Sticky;
    const bool odd = (kept.Lo & 1u) != 0;
    return guard && (rest || odd) ? Increment(kept) : kept;
}

Float RoundToWidth(const Exact& x, int width)
{
    const int length = BitLength(x.Magnitude);
    if (length == 0)
        return {};
    const int drop = length > width ? length - width : 0;
    U128 kept = RoundAt(x, drop);
    int exponent = x.Exponent + drop;
    if (BitLength(kept) > width) {
        // The carry made the kept bits a power of two one bit too long.
        kept = ShiftRight(kept, 1);
        ++exponent;
    }
    // Normalise: the significand takes exactly `width` bits.
    const int shortBy = width - BitLength(kept);
    return { kept.Lo << shortBy, exponent - shortBy };
}

Float RoundToWidth(Float x, int width)
{
    return RoundToWidth(Exact { { 0, x.Significand }, x.Exponent, false }, width);
}

std::uint64_t RoundToInteger(Float x)
{
    if (x.Exponent >= 0)
        return x.Significand << x.Exponent;
    return RoundAt(Exact { { 0, x.Significand }, x.Exponent, false }, -x.Exponent).Lo;
}

std::uint64_t TruncateToInteger(Float x)
{
    if (x.Exponent >= 0)
        return x.Significand << x.Exponent;
    return ShiftRight(U128 { 0, x.Significand }, -x.Exponent).Lo;
}

} // namespace lightcolor::soft
