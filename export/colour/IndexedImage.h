#pragma once

// A picture as colour indices, handed from the colour reduction to the GIF
// writer. It travels as the byte image of a BMP file (see BmpLayout.h): file
// header, information header, a colour table of 2^IndexBits entries (blue,
// green, red, 0) and the index rows from the bottom of the picture to the top.
// Only the pixel offset, the size, the bit count, the colour table and the
// used bytes of each row are read; sizes and padding bytes are not.

#include "TRGB.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class IndexedImage
{
public:
    // Takes the byte image and checks that everything the reader uses lies
    // inside it: throws EInvalidGraphic with "Bitmap image is not valid"
    // otherwise. Sizes are 1 to kMaxPictureSide; the bit count is one of the
    // BMP's (1, 2, 4, 8, 16, 24, 32).
    explicit IndexedImage(std::vector<std::uint8_t> bmpImage);

    int Width() const;
    int Height() const;
    int IndexBits() const;
    // Entry index of the colour table, 0 <= index < 2^IndexBits, IndexBits <= 8.
    TRGB Color(int index) const;
    std::size_t RowBytes() const;
    // Stored row `row`: 0 is the bottom row of the picture.
    const std::uint8_t* StoredRow(int row) const;
    const std::vector<std::uint8_t>& Bytes() const { return Image; }

private:
    std::vector<std::uint8_t> Image;
};
