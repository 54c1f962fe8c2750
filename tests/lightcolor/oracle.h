// SPDX-License-Identifier: MIT
// An independent oracle for the light colour model: every step redone in
// GNU MPFR at precision 64 (extended) and 24 (single), with MPFR's own
// rounding, and the digit cut redone in integer arithmetic. Shared by the
// oracle test and the fuzz target; it takes inputs within the domain only
// (Max >= 1, Position 0..Max, byte 0..255).
#pragma once

#include "lightcolor/lightcolor.h"

#include <mpfr.h>

#include <cstdio>
#include <string>

namespace lightcolor_oracle {

// One MPFR number of a fixed precision, freed with its scope.
class Real {
public:
    explicit Real(mpfr_prec_t precision) { mpfr_init2(v, precision); }
    ~Real() { mpfr_clear(v); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return v; }
    operator mpfr_ptr() { return v; }

private:
    mpfr_t v;
};

// The model's steps, each rounded by MPFR to its own precision.
class Oracle {
public:
    Oracle()
    {
        mpfr_set_ui_2exp(oneOver255, 0x8080808080808081ul, -71, MPFR_RNDN);
        mpfr_set_ui(tenPow17, 100000000000000000ul, MPFR_RNDN);
    }

    // (max - position) / max rounded to 64 bits, into `out` (precision 64).
    void Intensity(mpfr_ptr out, int position, int max)
    {
        mpfr_set_si(a, max - position, MPFR_RNDN);
        mpfr_set_si(b, max, MPFR_RNDN);
        mpfr_div(out, a, b, MPFR_RNDN);
    }

    long Byte(int position, int max)
    {
        Intensity(q, position, max);
        mpfr_mul_ui(a, q, 255, MPFR_RNDN);
        return mpfr_get_si(a, MPFR_RNDZ);
    }

    std::string Text(int position, int max)
    {
        Intensity(q, position, max);
        mpfr_set(single, q, MPFR_RNDN);
        mpfr_mul(a, single, tenPow17, MPFR_RNDN);
        mpfr_rint(a, a, MPFR_RNDN);
        const unsigned long n = mpfr_get_ui(a, MPFR_RNDN);
        // units and six decimals, plus one if the seventh decimal is 5 or more
        const unsigned long kept = n / 100000000000ul + ((n / 10000000000ul) % 10 >= 5 ? 1 : 0);
        char text[32];
        std::snprintf(text, sizeof text, "%lu.%06lu", kept / 1000000, kept % 1000000);
        return text;
    }

    long Position(int byte, int max)
    {
        mpfr_mul_ui(a, oneOver255, static_cast<unsigned long>(byte), MPFR_RNDN);
        mpfr_set(single, a, MPFR_RNDN);
        mpfr_mul_si(a, single, max, MPFR_RNDN);
        return max - mpfr_get_si(a, MPFR_RNDZ);
    }

    bool Equals(mpfr_ptr x, lightcolor::Extended e)
    {
        mpfr_set_ui_2exp(b, e.Significand, e.Exponent, MPFR_RNDN);
        return mpfr_equal_p(x, b) != 0;
    }

    Real q { 64 };
    Real oneOver255 { 64 };

private:
    Real a { 64 }, b { 64 }, single { 24 }, tenPow17 { 64 };
};

} // namespace lightcolor_oracle
