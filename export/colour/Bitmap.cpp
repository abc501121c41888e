// SPDX-License-Identifier: GPL-3.0-or-later

#include "Bitmap.h"

#include "BmpLayout.h"
#include "base/GraphicErrors.h"

#include <array>
#include <cstring>

std::size_t Bitmap::rowBytes() const
{
    // Padding included: 5 pixels of 8 bits are 40 bits, and (40 + 31) / 32 * 4 gives 8 bytes.
    return static_cast<std::size_t>(
        bmpRowBytes(static_cast<std::uint64_t>(width), static_cast<unsigned>(bitsPerPixel)));
}

void Bitmap::checkValid() const
{
    const bool knownDepth
        = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32;
    const bool sizeInRange = width >= 0 && height >= 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
    // Comes first because the arithmetic below relies on it: a negative side would turn into a
    // huge unsigned number, and the shift needs a known depth.
    if (!knownDepth || !sizeInRange)
        throw InvalidGraphicError(kBitmapNotValidMessage);
    // Direct colour allows no palette entries at all.
    const std::size_t paletteLimit = isIndexed() ? std::size_t{1} << bitsPerPixel : 0;
    // Measured at 24 bits whatever the bitmap's own depth, as that is the copy made from it. At
    // the full width of 65535 a row takes 196608 bytes, so at most 10922 rows fit.
    const std::uint64_t workingBytes
        = kBmpHeadersBytes + bmpRowBytes(static_cast<std::uint64_t>(width), 24) * static_cast<std::uint64_t>(height);
    if (palette.size() > paletteLimit || workingBytes > kMaxBmpBytes
        || rows.size() != rowBytes() * static_cast<std::size_t>(height))
        throw InvalidGraphicError(kBitmapNotValidMessage);
}

namespace {

void copyIndexedRows(const Bitmap& bitmap, std::uint8_t* pixels, std::size_t stride)
{
    // Room for every index of 8 bits: entries past the palette's end keep their initial value, so
    // the loop needs no range test.
    std::array<Rgb, 256> colors{};
    std::copy(bitmap.palette.begin(), bitmap.palette.end(), colors.begin());
    const unsigned bits = static_cast<unsigned>(bitmap.bitsPerPixel);
    const unsigned perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* source = bitmap.row(y);
        std::uint8_t* target = pixels + static_cast<std::size_t>(bitmap.height - 1 - y) * stride;
        for (int x = 0; x < bitmap.width; ++x) {
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 reads byte 1 shifted
            // by 4 and x = 3 the same byte shifted by 0.
            const unsigned shift = (perByte - 1 - static_cast<unsigned>(x) % perByte) * bits;
            const Rgb& color = colors[(source[static_cast<unsigned>(x) / perByte] >> shift) & mask];
            target[0] = color.blue;
            target[1] = color.green;
            target[2] = color.red;
            target += 3;
        }
    }
}

} // namespace

void copyPixelsBgr24(const Bitmap& bitmap, std::uint8_t* pixels, std::size_t stride)
{
    const std::size_t width = static_cast<std::size_t>(bitmap.width);
    // The stride must be at least 3 * width, or this unsigned difference wraps round.
    const std::size_t padding = stride - 3 * width;
    for (int y = 0; y < bitmap.height; ++y)
        std::memset(pixels + static_cast<std::size_t>(bitmap.height - 1 - y) * stride + 3 * width, 0, padding);
    if (bitmap.isIndexed()) {
        copyIndexedRows(bitmap, pixels, stride);
        return;
    }
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* source = bitmap.row(y);
        // Row 0, the top one, lands in the last stored row.
        std::uint8_t* target = pixels + static_cast<std::size_t>(bitmap.height - 1 - y) * stride;
        if (bitmap.bitsPerPixel == 24) {
            std::memcpy(target, source, width * 3);
            continue;
        }
        // Four bytes a pixel, the fourth overwritten by the next pixel; the
        // last pixel of the row takes only its three.
        for (std::size_t x = 1; x < width; ++x, target += 3, source += 4)
            std::memcpy(target, source, 4);
        // A fourth byte here would spoil the zeroed padding or, at a width without padding, run
        // into the next stored row, and past the buffer for the top row.
        std::memcpy(target, source, 3);
    }
}
