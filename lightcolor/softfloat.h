// SPDX-License-Identifier: MIT
// Exact binary arithmetic with explicit rounding, for the light colour model.
//
// The model's results are defined by IEEE rounding to nearest, ties to even,
// at a 64-bit (x87 extended) and a 24-bit (IEEE single) significand. Native
// floating point cannot promise that on every compiler and processor (MSVC's
// long double is a double; ARM64's is binary128; x87 precision control can
// be changed under our feet), so every step here is integer arithmetic that
// rounds exactly as stated, through one rounding core for every width.
//
// All values are non-negative: the model never produces a negative number.
#pragma once

#include <cstdint>

namespace lightcolor::soft {

// An unsigned 128-bit integer, built from two 64-bit halves so that it is the
// same on every compiler (no __int128).
struct U128 {
    std::uint64_t Hi = 0;
    std::uint64_t Lo = 0;
};

// An exact intermediate: the value Magnitude * 2^Exponent, plus, when Sticky
// is set, some positive amount smaller than one unit of Magnitude's bit 0
// (a non-zero remainder that was not developed into bits).
struct Exact {
    U128 Magnitude;
    int Exponent = 0;
    bool Sticky = false;
};

// A rounded value: Significand * 2^Exponent. Results of RoundToWidth(x, w)
// are normalised: a non-zero Significand has exactly w bits (its bit w-1 is
// set); zero is Significand 0 with Exponent 0.
struct Float {
    std::uint64_t Significand = 0;
    int Exponent = 0;
};

// Number of significant bits of x: 0 for zero, else 1 + the index of the
// highest set bit (1..128).
int BitLength(U128 x);

// The exact 128-bit product of two 64-bit integers.
U128 Multiply(std::uint64_t a, std::uint64_t b);

// The exact product x * b, as an intermediate for rounding.
// Contract: x.Significand * b fits 128 bits, always true for a 64-bit b.
Exact Multiply(Float x, std::uint64_t b);

// The quotient n / d, developed to 96 fractional bits, with Sticky set when
// the division leaves a remainder. For any n >= 1 the magnitude then has at
// least 65 significant bits, enough for RoundToWidth up to width 64.
// Contract: d >= 1.
Exact Divide(std::uint32_t n, std::uint32_t d);

// The rounding core. Drops the `drop` lowest bits of x.Magnitude, rounding
// to nearest with ties to even (Sticky counts as a non-zero bit below the
// dropped ones), and returns the kept bits, possibly one bit longer than
// before through the carry. drop 0 returns the magnitude unchanged.
// Contract: 0 <= drop; Sticky is only meaningful when drop >= 1 (with drop 0
// the remainder it stands for is dropped, i.e. truncated).
U128 RoundAt(const Exact& x, int drop);

// x rounded to nearest, ties to even, to `width` significant bits, the
// format of one step of the model (64: extended, 24: single precision).
// Contract: 1 <= width <= 64; when x.Sticky is set, x.Magnitude has more
// than `width` significant bits.
Float RoundToWidth(const Exact& x, int width);
Float RoundToWidth(Float x, int width);

// x rounded to the nearest integer, ties to even.
// Contract: the result fits 64 bits.
std::uint64_t RoundToInteger(Float x);

// x truncated toward zero to an integer.
// Contract: the result fits 64 bits.
std::uint64_t TruncateToInteger(Float x);

} // namespace lightcolor::soft
