// SPDX-License-Identifier: MIT
// Writes the fuzz target's seed corpus into the folder given as argument:
// the readings the dialog uses (Max 20, every position), the model's edge
// cases, and the borders of int where a clamp or an overflow would show.
#include "fuzz_input.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    using lightcolor_fuzz::Input;
    std::vector<Input> seeds;
    for (int p = 0; p <= 20; ++p)
        seeds.push_back({ p, 20, 20 - p, 20, p / 2, 20, p * 12, 0x00808080u + static_cast<unsigned>(p) });
    for (int byte : { 0, 12, 13, 127, 128, 254, 255 })
        seeds.push_back(
            { 0, 20, 10, 20, 20, 20, byte, 0x02000000u | static_cast<unsigned>(byte) * 0x010101u });
    // Other Max: the half rounded up, the single-precision step, Max 1.
    seeds.push_back({ 127, 128, 2, 29, 1, 1, 255, 0x007F7F7Fu });
    seeds.push_back({ 0, 1, 1, 1, 3, 3, 1, 0x000000FFu });
    // Long tracks and the borders of int.
    seeds.push_back({ INT_MAX - 1, INT_MAX, 1, INT_MAX, INT_MAX / 2, INT_MAX, 255, 0xFFFFFFFFu });
    seeds.push_back({ INT_MIN, INT_MIN, INT_MAX, INT_MIN, -1, 0, INT_MIN, 0u });
    seeds.push_back({ INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX, -1, INT_MAX, 0x80000012u });
    seeds.push_back({ -1, 20, 21, 20, 1000, 999, -1, 0x00FFFFFFu });
    seeds.push_back({ 16777217, 16777219, 33554431, 33554432, 5, 16777216, 200, 0x00C8C8C8u });

    const std::string folder = argv[1];
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const auto bytes = lightcolor_fuzz::Encode(seeds[i]);
        std::ofstream out(folder + "/seed-" + std::to_string(i), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
            return 1;
        }
    }
    std::printf("%zu seeds written to %s\n", seeds.size(), folder.c_str());
    return 0;
}
