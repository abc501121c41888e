// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzing the frequency reduction against the one that counted the pixels
// again in every narrowing pass: for every pixel area made from the input,
// the colour table and every byte of the area (indices and what they left)
// must be the same; or, as the input chooses, the table and the indices from
// the same pixels as 32-bit rows, whose fourth bytes come from the input.
//
// Input: a flags byte (bit 0 adds grain: each pixel's channels get low bits
// from its position, which gives thousands of colours; bit 1 reduces the
// 32-bit rows), the width and the height (one byte each: 1 to 16, or, for
// one input in 128 (LargeInputs.h), 65 to 128), the palette's length (one
// byte, 1 to 256), the palette as blue, green, red, then runs of pixels: a
// palette index byte and a length byte (1 to 256). Missing bytes are zero;
// missing pixels repeat the runs given.

#include "LargeInputs.h"
#include "export/colour/BmpLayout.h"
#include "export/colour/ReduceByFrequency.h"
#include "tests/reference/ReferenceReduction.h"
#include "tests/reference/ThirtyTwoBitRows.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    const auto byte = [&input](std::size_t at) -> std::uint8_t { return at < input.size() ? input[at] : 0; };
    const bool grain = (byte(0) & 1) != 0;
    const bool fromRows = (byte(0) & 2) != 0;
    // Large areas give the thousands of colours that the narrowing passes
    // work on.
    const bool large = isLargeInput(input, 128);
    const auto side = [large](std::uint8_t value) { return (large ? 64 + (value & 0x3F) : value & 0x0F) + 1; };
    const int width = side(byte(1));
    const int height = side(byte(2));
    const std::size_t colours = byte(3) + 1u;
    const std::size_t runsAt = 4 + 3 * colours;
    const std::size_t runs = input.size() > runsAt ? (input.size() - runsAt) / 2 : 0;

    const std::size_t stride = static_cast<std::size_t>(bmpRowBytes(static_cast<std::uint64_t>(width), 24));
    std::vector<std::uint8_t> ours(stride * static_cast<std::size_t>(height));
    std::size_t run = 0;
    std::size_t runLeft = runs == 0 ? ~std::size_t{0} : 0;
    std::size_t colour = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (runLeft-- == 0) {
                colour = byte(runsAt + 2 * (run % runs)) % colours;
                runLeft = byte(runsAt + 2 * (run % runs) + 1);
                ++run;
            }
            std::uint8_t* pixel = ours.data() + static_cast<std::size_t>(y) * stride + 3 * static_cast<std::size_t>(x);
            for (int channel = 0; channel < 3; ++channel) {
                std::uint8_t value = byte(4 + 3 * colour + static_cast<std::size_t>(channel));
                if (grain)
                    value = static_cast<std::uint8_t>(value ^ ((x * (channel + 3) + y * (5 - channel)) & 0x1F));
                pixel[channel] = value;
            }
        }
    }
    std::vector<std::uint8_t> theirs = ours;
    std::array<std::uint8_t, kReducedColors * 4> ourTable{}, theirTable{};
    reference::reduceByFrequency(PixelArea{theirs.data(), width, height}, theirTable);
    if (!fromRows) {
        reduceByFrequency(PixelArea{ours.data(), width, height}, ourTable);
        if (ourTable != theirTable || ours != theirs) {
            std::fprintf(stderr, "the reduction differs from the reference's\n");
            std::abort();
        }
        return 0;
    }

    // From the 32-bit rows: the same table, the same used index bytes, padding 0.
    const ThirtyTwoBitRows rows(ours.data(), width, height, [&](std::size_t i) { return byte(i); });
    const std::size_t indexStride = static_cast<std::size_t>(bmpRowBytes(static_cast<std::uint64_t>(width), 8));
    std::vector<std::uint8_t> indices(indexStride * static_cast<std::size_t>(height), 0xCD);
    reduceByFrequency(rows.pixels(), indices.data(), ourTable);
    bool same = ourTable == theirTable;
    for (std::size_t i = 0; i < indices.size(); ++i)
        same = same && indices[i] == (i % indexStride < static_cast<std::size_t>(width) ? theirs[i] : 0);
    if (!same) {
        std::fprintf(stderr, "the reduction of 32-bit rows differs from the reference's\n");
        std::abort();
    }
    return 0;
}
