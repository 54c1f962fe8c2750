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

// A rounded value: Significand * 2^Exponent. Results of RoundToWidth(X, W)
// are normalised: a non-zero Significand has exactly W bits (its bit W-1 is
// set); zero is Significand 0 with Exponent 0.
struct Float {
    std::uint64_t Significand = 0;
    int Exponent = 0;
};

// Number of significant bits of X: 0 for zero, else 1 + the index of the
// highest set bit (1..128).
int BitLength(U128 X);

// The exact 128-bit product of two 64-bit integers.
U128 Multiply(std::uint64_t A, std::uint64_t B);

// The exact product X * B, as an intermediate for rounding.
// Contract: X.Significand * B fits 128 bits, always true for a 64-bit B.
Exact Multiply(Float X, std::uint64_t B);

// The quotient N / D, developed to 96 fractional bits, with Sticky set when
// the division leaves a remainder. For any N >= 1 the magnitude then has at
// least 65 significant bits, enough for RoundToWidth up to width 64.
// Contract: D >= 1.
Exact Divide(std::uint32_t N, std::uint32_t D);

// The rounding core. Drops the Drop lowest bits of X.Magnitude, rounding
// to nearest with ties to even (Sticky counts as a non-zero bit below the
// dropped ones), and returns the kept bits, possibly one bit longer than
// before through the carry. Drop 0 returns the magnitude unchanged.
// Contract: 0 <= Drop; Sticky is only meaningful when Drop >= 1 (with Drop 0
// the remainder it stands for is dropped, i.e. truncated).
U128 RoundAt(const Exact& X, int Drop);

// X rounded to nearest, ties to even, to Width significant bits, the
// format of one step of the model (64: extended, 24: single precision).
// Contract: 1 <= Width <= 64; when X.Sticky is set, X.Magnitude has more
// than Width significant bits.
Float RoundToWidth(const Exact& X, int Width);
Float RoundToWidth(Float X, int Width);

// X rounded to the nearest integer, ties to even.
// Contract: the result fits 64 bits.
std::uint64_t RoundToInteger(Float X);

// X truncated toward zero to an integer.
// Contract: the result fits 64 bits.
std::uint64_t TruncateToInteger(Float X);

} // namespace lightcolor::soft
