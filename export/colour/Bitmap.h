// SPDX-License-Identifier: GPL-3.0-or-later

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

#include "Rgb.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

enum class BitmapKind {
    DeviceDependent,
    DeviceIndependent,
};

struct Bitmap
{
    BitmapKind kind = BitmapKind::DeviceDependent;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32; // 1, 4, 8, 24 or 32
    std::vector<Rgb> palette; // indexed bitmaps only, at most 2^bitsPerPixel entries
    std::vector<std::uint8_t> rows; // height rows of rowBytes() bytes
    // A bitmap whose handle was released keeps its size but no longer has
    // pixels that the platform can describe.
    bool hasHandle = true;
    std::optional<Rgb> transparentColor; // set when the bitmap is marked transparent

    bool empty() const { return width <= 0 || height <= 0; }
    bool isIndexed() const { return bitsPerPixel <= 8; }
    std::size_t rowBytes() const;

    // Throws InvalidGraphicError with "Bitmap image is not valid" unless the
    // fields describe a picture of at most kMaxPictureSide pixels a side whose
    // 24-bit BMP image fits kMaxBmpBytes.
    void checkValid() const;

    const std::uint8_t* row(int y) const { return rows.data() + static_cast<std::size_t>(y) * rowBytes(); }
};

// The 24-bit copy of the bitmap's pixels, as the platform's DIB conversion
// gives it: blue, green, red for each pixel, bottom row first, rows `stride`
// bytes apart from `pixels`, each padded with zeros. The bitmap must be
// valid and not empty.
void copyPixelsBgr24(const Bitmap& bitmap, std::uint8_t* pixels, std::size_t stride);
