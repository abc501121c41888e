// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Bitmaps for the export tests, built from pixels listed top row first.

#include "export/colour/Bitmap.h"
#include "export/colour/IndexedImage.h"

#include <cstdint>
#include <vector>

// A device-dependent 32-bit bitmap, as a copy of the screen is.
inline Bitmap directBitmap(int width, int height, const std::vector<Rgb>& pixels)
{
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // rowBytes() depends on the sizes, so they are set first. The new bytes are zero, and the
    // fourth byte of each pixel stays so.
    bitmap.rows.resize(bitmap.rowBytes() * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // pixels needs width * height entries; nothing checks this.
            const Rgb& color = pixels[static_cast<std::size_t>(y * width + x)];
            std::uint8_t* pixel = bitmap.rows.data() + static_cast<std::size_t>(y) * bitmap.rowBytes()
                                  + 4 * static_cast<std::size_t>(x);
            // Blue comes first in memory, then green, then red.
            pixel[0] = color.blue;
            pixel[1] = color.green;
            pixel[2] = color.red;
        }
    }
    return bitmap;
}

// A bitmap of 1-, 4- or 8-bit indices packed high bits first.
inline Bitmap indexedBitmap(int width, int height, int bits, const std::vector<std::uint8_t>& indices,
                            std::vector<Rgb> palette, BitmapKind kind = BitmapKind::DeviceIndependent)
{
    Bitmap bitmap;
    bitmap.kind = kind;
    bitmap.width = width;
    bitmap.height = height;
    // The depth has to be set before rowBytes() is used below.
    bitmap.bitsPerPixel = bits;
    bitmap.palette = std::move(palette);
    bitmap.rows.resize(bitmap.rowBytes() * static_cast<std::size_t>(height));
    const int perByte = 8 / bits;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With 4 bits there are 2 pixels per byte: x = 0 is shifted by 4, x = 1 by 0. With 1
            // bit, x = 0 is shifted by 7.
            const int shift = (perByte - 1 - x % perByte) * bits;
            // Pixels sharing a byte are joined with OR, which relies on the rows starting as
            // zeros.
            bitmap.rows[static_cast<std::size_t>(y) * bitmap.rowBytes() + static_cast<std::size_t>(x / perByte)]
                |= static_cast<std::uint8_t>(indices[static_cast<std::size_t>(y * width + x)] << shift);
        }
    }
    return bitmap;
}

// The indices of a 1-, 4- or 8-bit picture, top row first.
inline std::vector<std::uint8_t> topDownIndices(const IndexedImage& picture)
{
    const int bits = picture.indexBits();
    const int perByte = 8 / bits;
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < picture.height(); ++y) {
        // Stored rows run from the bottom up, so the top row is the last one.
        const std::uint8_t* row = picture.storedRow(picture.height() - 1 - y);
        for (int x = 0; x < picture.width(); ++x) {
            const int shift = (perByte - 1 - x % perByte) * bits;
            // The shift binds tighter than the mask; for 4 bits the mask is 15, which drops the
            // neighbouring pixel.
            indices.push_back(static_cast<std::uint8_t>(row[x / perByte] >> shift & ((1u << bits) - 1)));
        }
    }
    return indices;
}
