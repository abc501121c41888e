#pragma once

// Bitmaps for the export tests, built from pixels listed top row first.

#include "export/colour/IndexedImage.h"
#include "export/colour/TBitmap.h"

#include <cstdint>
#include <vector>

// A device-dependent 32-bit bitmap, as a copy of the screen is.
inline TBitmap DirectBitmap(int width, int height, const std::vector<TRGB>& pixels)
{
    TBitmap bitmap;
    bitmap.Width = width;
    bitmap.Height = height;
    bitmap.Rows.resize(bitmap.RowBytes() * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TRGB& color = pixels[static_cast<std::size_t>(y * width + x)];
            std::uint8_t* pixel = bitmap.Rows.data() + static_cast<std::size_t>(y) * bitmap.RowBytes() + 4 * static_cast<std::size_t>(x);
            pixel[0] = color.Blue;
            pixel[1] = color.Green;
            pixel[2] = color.Red;
        }
    }
    return bitmap;
}

// A bitmap of 1-, 4- or 8-bit indices packed high bits first.
inline TBitmap IndexedBitmap(int width, int height, int bits, const std::vector<std::uint8_t>& indices,
                             std::vector<TRGB> palette, TBitmapKind kind = TBitmapKind::DeviceIndependent)
{
    TBitmap bitmap;
    bitmap.Kind = kind;
    bitmap.Width = width;
    bitmap.Height = height;
    bitmap.BitsPerPixel = bits;
    bitmap.Palette = std::move(palette);
    bitmap.Rows.resize(bitmap.RowBytes() * static_cast<std::size_t>(height));
    const int perByte = 8 / bits;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int shift = (perByte - 1 - x % perByte) * bits;
            bitmap.Rows[static_cast<std::size_t>(y) * bitmap.RowBytes() + static_cast<std::size_t>(x / perByte)] |=
                static_cast<std::uint8_t>(indices[static_cast<std::size_t>(y * width + x)] << shift);
        }
    }
    return bitmap;
}

// The indices of a 1-, 4- or 8-bit picture, top row first.
inline std::vector<std::uint8_t> TopDownIndices(const IndexedImage& picture)
{
    const int bits = picture.IndexBits();
    const int perByte = 8 / bits;
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* row = picture.StoredRow(picture.Height() - 1 - y);
        for (int x = 0; x < picture.Width(); ++x) {
            const int shift = (perByte - 1 - x % perByte) * bits;
            indices.push_back(static_cast<std::uint8_t>(row[x / perByte] >> shift & ((1u << bits) - 1)));
        }
    }
    return indices;
}
