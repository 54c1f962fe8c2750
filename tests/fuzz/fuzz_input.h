// SPDX-License-Identifier: MIT
// The layout of one fuzz input, shared by the fuzz target and the program
// that writes its seed corpus: eight 32-bit little-endian integers, read in
// this order. A shorter input reads as if padded with zero bytes; bytes past
// the eighth integer are ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lightcolor_fuzz {

struct Input {
    std::int32_t RedPosition, RedMax;
    std::int32_t GreenPosition, GreenMax;
    std::int32_t BluePosition, BlueMax;
    std::int32_t Byte; // for ByteToPosition on each of the three Max
    std::uint32_t Color; // for ColorToPositions with the three Max
};

constexpr std::size_t InputSize = 8 * 4;

inline std::uint32_t ReadWord(const std::uint8_t* data, std::size_t size, std::size_t index)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = index * 4 + i;
        if (at < size)
            word |= static_cast<std::uint32_t>(data[at]) << (8 * i);
    }
    return word;
}

// Two's complement reading of a word; well defined for every bit pattern.
inline std::int32_t AsSigned(std::uint32_t word)
{
    std::int32_t value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

inline Input Decode(const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint32_t, 8> w {};
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = ReadWord(data, size, i);
    return { AsSigned(w[0]), AsSigned(w[1]), AsSigned(w[2]), AsSigned(w[3]), AsSigned(w[4]), AsSigned(w[5]),
        AsSigned(w[6]), w[7] };
}

inline std::array<std::uint8_t, InputSize> Encode(const Input& in)
{
    const std::array<std::uint32_t, 8> w { static_cast<std::uint32_t>(in.RedPosition),
        static_cast<std::uint32_t>(in.RedMax), static_cast<std::uint32_t>(in.GreenPosition),
        static_cast<std::uint32_t>(in.GreenMax), static_cast<std::uint32_t>(in.BluePosition),
        static_cast<std::uint32_t>(in.BlueMax), static_cast<std::uint32_t>(in.Byte), in.Color };
    std::array<std::uint8_t, InputSize> bytes {};
    for (std::size_t i = 0; i < w.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<std::uint8_t>(w[i] >> (8 * b));
    return bytes;
}

} // namespace lightcolor_fuzz
