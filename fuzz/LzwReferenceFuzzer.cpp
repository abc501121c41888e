// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzing the LZW encoder against the hashed encoder it replaced: for every
// picture made from the input, in both row orders, the image data must be
// the same bytes.
//
// Input: a flags byte (bits 0-1 pick 1, 4 or 8 index bits modulo 3, bit 2
// interlaced order), the width and the height (one byte each: 1 to 32, or,
// for one input in 16 (LargeInputs.h), 65 to 128), then runs of pixels: an
// index byte and a length byte (1 to 256 pixels, or that many times 16 when
// the index byte's value is odd, for the long runs of one colour that the
// old hash handled badly). Missing pixels repeat the runs given; with no
// runs they are 0.

#include "LargeInputs.h"
#include "export/colour/MakeIndexedImage.h"
#include "export/gif/LzwEncoder.h"
#include "tests/export/colour/BitmapFixtures.h"
#include "tests/reference/HashedLzwEncoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    const auto byte = [&input](std::size_t at) -> unsigned { return at < input.size() ? input[at] : 0; };
    constexpr int kBits[] = {1, 4, 8};
    const int bits = kBits[(byte(0) & 3) % 3];
    const bool interlaced = (byte(0) & 4) != 0;
    // Large pictures give the long strings and the table resets.
    const bool large = isLargeInput(input, 16);
    const auto side
        = [large](unsigned value) { return static_cast<int>(large ? 64 + (value & 0x3F) : value & 0x1F) + 1; };
    const int width = side(byte(1));
    const int height = side(byte(2));

    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> indices;
    indices.reserve(pixels);
    const std::size_t runs = input.size() > 3 ? (input.size() - 3) / 2 : 0;
    for (std::size_t run = 0; indices.size() < pixels; ++run) {
        if (runs == 0) {
            indices.resize(pixels, 0);
            break;
        }
        const unsigned index = byte(3 + 2 * (run % runs));
        const std::size_t length = (byte(4 + 2 * (run % runs)) + 1u) * ((index & 1) != 0 ? 16u : 1u);
        indices.insert(indices.end(), std::min(length, pixels - indices.size()),
                       static_cast<std::uint8_t>(index & ((1u << bits) - 1)));
    }

    std::vector<Rgb> palette(std::size_t{1} << bits);
    const Bitmap bitmap = indexedBitmap(width, height, bits, indices, palette);
    const IndexedImage picture = makeIndexedImage(&bitmap);
    std::vector<std::uint8_t> ours, reference;
    compressIndices(ours, picture, interlaced, {});
    reference::compressIndicesHashed(reference, picture, interlaced, {});
    if (ours != reference) {
        std::fprintf(stderr, "the image data differs from the hashed encoder's\n");
        std::abort();
    }
    return 0;
}
