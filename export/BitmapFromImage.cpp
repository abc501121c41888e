// SPDX-License-Identifier: GPL-3.0-or-later

#include "BitmapFromImage.h"

#include <bit>
#include <cstdint>
#include <cstring>

Bitmap bitmapFromImage(const QImage& image)
{
    Bitmap bitmap;
    if (image.isNull())
        return bitmap;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    bitmap.kind = BitmapKind::DeviceDependent;
    bitmap.bitsPerPixel = 32;
    // The sizes and rows are asked of the image once, not for every pixel:
    // each question is a call into the library.
    const int width = rgb.width();
    const int height = rgb.height();
    bitmap.width = width;
    bitmap.height = height;
    const std::size_t rowBytes = bitmap.rowBytes();
    const uchar* sourceRow = rgb.constBits();
    const qsizetype sourceStride = rgb.bytesPerLine();
    if constexpr (std::endian::native == std::endian::little) {
        // A QRgb 0xAARRGGBB is stored as blue, green, red, alpha, the
        // bitmap's own order: the rows are copied whole and alpha cleared
        // after, two pixels at a time.
        bitmap.rows.reserve(rowBytes * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y, sourceRow += sourceStride)
            bitmap.rows.insert(bitmap.rows.end(), sourceRow, sourceRow + rowBytes);
        std::uint8_t* pixels = bitmap.rows.data();
        const std::size_t size = bitmap.rows.size();
        std::size_t i = 0;
        for (std::uint64_t two; i + sizeof two <= size; i += sizeof two) {
            std::memcpy(&two, pixels + i, sizeof two);
            two &= 0x00FFFFFF00FFFFFFu;
            std::memcpy(pixels + i, &two, sizeof two);
        }
        if (i < size)
            pixels[i + 3] = 0;
    } else {
        bitmap.rows.resize(rowBytes * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y, sourceRow += sourceStride) {
            const auto* source = reinterpret_cast<const QRgb*>(sourceRow);
            std::uint8_t* target = bitmap.rows.data() + static_cast<std::size_t>(y) * rowBytes;
            for (int x = 0; x < width; ++x, target += 4) {
                const QRgb pixel = source[x];
                target[0] = static_cast<std::uint8_t>(qBlue(pixel));
                target[1] = static_cast<std::uint8_t>(qGreen(pixel));
                target[2] = static_cast<std::uint8_t>(qRed(pixel));
                target[3] = 0;
            }
        }
    }
    return bitmap;
}
