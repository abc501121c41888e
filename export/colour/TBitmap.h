#pragma once

// The platform bitmap as the export sees it: a picture copied from the screen
// (device-dependent, of the display's colour depth) or a device-independent
// bitmap, with the few properties the colour reduction and the GIF writer
// read. The Qt edge of the export makes one from a QImage; tests and fuzzers
// fill the fields directly.
//
// Pixel rows are stored top row first, each padded to a multiple of 4 bytes.
// 32-bit pixels are blue, green, red and an unused byte; 24-bit pixels are
// blue, green, red; 1-, 4- and 8-bit pixels are palette indices packed high
// bits first. An index beyond the end of the palette stands for black.

#include "TRGB.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

enum class TBitmapKind
{
    DeviceDependent,
    DeviceIndependent,
};

struct TBitmap
{
    TBitmapKind Kind = TBitmapKind::DeviceDependent;
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 32; // 1, 4, 8, 24 or 32
    std::vector<TRGB> Palette; // indexed bitmaps only, at most 2^BitsPerPixel entries
    std::vector<std::uint8_t> Rows; // Height rows of RowBytes() bytes
    // A bitmap whose handle was released keeps its size but no longer has
    // pixels that the platform can describe.
    bool HasHandle = true;
    std::optional<TRGB> TransparentColor; // set when the bitmap is marked transparent

    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool IsIndexed() const { return BitsPerPixel <= 8; }
    std::size_t RowBytes() const;

    // Throws EInvalidGraphic with "Bitmap image is not valid" unless the
    // fields describe a picture of at most kMaxPictureSide pixels a side whose
    // 24-bit BMP image fits kMaxBmpBytes.
    void CheckValid() const;

    const std::uint8_t* Row(int y) const { return Rows.data() + static_cast<std::size_t>(y) * RowBytes(); }
};

// The 24-bit copy of the bitmap's pixels, as the platform's DIB conversion
// gives it: blue, green, red for each pixel, bottom row first, rows `stride`
// bytes apart from `pixels`. The bitmap must be valid.
void CopyPixelsBGR24(const TBitmap& bitmap, std::uint8_t* pixels, std::size_t stride);
