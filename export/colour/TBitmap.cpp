/*
 * Turns a bitmap of any supported depth into 24-bit rows stored bottom row first. CheckValid has
 * to pass beforehand, because the copying code indexes Rows and Palette without checks of its own.
 * Indexed bitmaps go through a palette lookup, 24-bit rows are copied whole, and 32-bit pixels
 * lose their fourth byte.
 */
#include "TBitmap.h"

#include "BmpLayout.h"
#include "GraphicErrors.h"

#include <array>
#include <cstring>

std::size_t TBitmap::RowBytes() const
{
    return static_cast<std::size_t>(BmpRowBytes(static_cast<std::uint64_t>(Width), static_cast<unsigned>(BitsPerPixel)));
}

void TBitmap::CheckValid() const
{
    const bool knownDepth = BitsPerPixel == 1 || BitsPerPixel == 4 || BitsPerPixel == 8 || BitsPerPixel == 24
                            || BitsPerPixel == 32;
    const bool sizeInRange = Width >= 0 && Height >= 0 && Width <= kMaxPictureSide && Height <= kMaxPictureSide;
    // Thrown before the byte counts below are computed, since a negative side cast to unsigned
    // would become a huge number.
    if (!knownDepth || !sizeInRange)
        throw EInvalidGraphic(kBitmapNotValidMessage);
    // 4 bits allow 16 entries; 24 and 32 bits allow none, so a leftover palette makes such a
    // bitmap invalid.
    const std::size_t paletteLimit = IsIndexed() ? std::size_t{1} << BitsPerPixel : 0;
    const std::uint64_t workingBytes = kBmpHeadersBytes + BmpRowBytes(static_cast<std::uint64_t>(Width), 24) * static_cast<std::uint64_t>(Height);
    if (Palette.size() > paletteLimit || workingBytes > kMaxBmpBytes
        || Rows.size() != RowBytes() * static_cast<std::size_t>(Height))
        throw EInvalidGraphic(kBitmapNotValidMessage);
}

namespace {

void CopyIndexedRows(const TBitmap& bitmap, std::uint8_t* pixels, std::size_t stride)
{
    // The full 256 black entries let any masked index be looked up without a bounds check, however
    // short the palette is.
    std::array<TRGB, 256> colors{};
    std::copy(bitmap.Palette.begin(), bitmap.Palette.end(), colors.begin());
    const unsigned bits = static_cast<unsigned>(bitmap.BitsPerPixel);
    const unsigned perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    for (int y = 0; y < bitmap.Height; ++y) {
        const std::uint8_t* source = bitmap.Row(y);
        std::uint8_t* target = pixels + static_cast<std::size_t>(bitmap.Height - 1 - y) * stride;
        for (int x = 0; x < bitmap.Width; ++x) {
            // At 4 bits, x = 2 reads byte 1 with shift 4 and x = 3 the same byte with shift 0.
            const unsigned shift = (perByte - 1 - static_cast<unsigned>(x) % perByte) * bits;
            const TRGB& color = colors[(source[static_cast<unsigned>(x) / perByte] >> shift) & mask];
            target[0] = color.Blue;
            target[1] = color.Green;
            target[2] = color.Red;
            target += 3;
        }
    }
}

} // namespace

void CopyPixelsBGR24(const TBitmap& bitmap, std::uint8_t* pixels, std::size_t stride)
{
    if (bitmap.IsIndexed()) {
        CopyIndexedRows(bitmap, pixels, stride);
        return;
    }
    const std::size_t width = static_cast<std::size_t>(bitmap.Width);
    for (int y = 0; y < bitmap.Height; ++y) {
        const std::uint8_t* source = bitmap.Row(y);
        // With Height 3, source row 0 lands at 2 * stride. Bytes between the last pixel and the
        // stride are left as they were.
        std::uint8_t* target = pixels + static_cast<std::size_t>(bitmap.Height - 1 - y) * stride;
        if (bitmap.BitsPerPixel == 24) {
            std::memcpy(target, source, width * 3);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
            target += 3;
            source += 4;
        }
    }
}
