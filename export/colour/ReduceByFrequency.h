// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Colour reduction by frequency: the 256 colours that cover the most pixels
// become the colour table, in order of descending pixel count, and every
// other colour takes its nearest table entry. Pixels are visited in storage
// order (bottom row first, left to right), which decides ties in counts.
// A picture with more distinct colours than the counting table holds loses
// low-order channel bits, one bit of one channel at a time, until it fits.

#include "ColorCountTable.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The pixel area of a 24-bit BMP image: blue, green, red per pixel, rows
// bottom-up, each padded to a multiple of 4 bytes.
struct PixelArea
{
    std::uint8_t* pixels;
    int width;
    int height;
};

inline constexpr std::size_t kReducedColors = 256;
using ColorTableBytes = std::span<std::uint8_t, kReducedColors * 4>; // blue, green, red, 0

// Fills the colour table and writes one 8-bit index per pixel over the start
// of the pixel area, in rows of (width + 3) / 4 * 4 bytes; the padding
// bytes of those rows keep what they held.
void reduceByFrequency(PixelArea area, ColorTableBytes colorTable);

// Rows of pixels in storage order: row y begins at first + y * stride
// (negative for a picture stored top row first).
struct PixelRows
{
    const std::uint8_t* first;
    std::ptrdiff_t stride;
    int width;
    int height;

    const std::uint8_t* row(int y) const { return first + y * stride; }
};

// The same reduction of a 32-bit picture, whose pixels are blue, green, red
// and a byte that is not part of the colour, without a 24-bit copy of it:
// the indices go to `indices` in rows of (width + 3) / 4 * 4 bytes, in
// storage order, the padding bytes 0.
void reduceByFrequency(const PixelRows& pixels, std::uint8_t* indices, ColorTableBytes colorTable);
