// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A picture as colour indices, handed from the colour reduction to the GIF
// writer. It travels as the byte image of a BMP file (see BmpLayout.h): file
// header, information header, a colour table of 2^indexBits entries (blue,
// green, red, 0) and the index rows from the bottom of the picture to the top.
// Only the pixel offset, the size, the bit count, the colour table and the
// used bytes of each row are read; sizes and padding bytes are not.

#include "Rgb.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class IndexedImage
{
public:
    // Takes the byte image and checks that everything the reader uses lies
    // inside it: throws InvalidGraphicError with "Bitmap image is not valid"
    // otherwise. Sizes are 1 to kMaxPictureSide; the bit count is one of the
    // BMP's (1, 2, 4, 8, 16, 24, 32).
    explicit IndexedImage(const std::vector<std::uint8_t>& bmpImage);
    // The same for the first size bytes of a block that the image takes over.
    IndexedImage(std::unique_ptr<std::uint8_t[]> bmpImage, std::size_t size);

    int width() const;
    int height() const;
    int indexBits() const;
    // Entry index of the colour table, 0 <= index < 2^indexBits, indexBits <= 8.
    Rgb color(int index) const;
    std::size_t rowBytes() const;
    // Stored row `row`: 0 is the bottom row of the picture.
    const std::uint8_t* storedRow(int row) const;
    std::span<const std::uint8_t> bytes() const { return {m_image.get(), m_size}; }

private:
    void check() const;

    std::unique_ptr<std::uint8_t[]> m_image;
    std::size_t m_size;
};
