// SPDX-License-Identifier: GPL-3.0-or-later

#include "BmpLayout.h"

#include <cstring>

void writeBmpHeaders(std::uint8_t* image, int width, int height, unsigned bitCount, std::uint32_t pixelOffset,
                     std::uint32_t imageBytes)
{
    // The fields not set below stay 0, among them the compression, where 0 means uncompressed.
    std::memset(image, 0, kBmpHeadersBytes);
    image[0] = 'B';
    image[1] = 'M';
    // The pixel offset already counts the headers and any palette before the pixels, so the sum is
    // the whole file.
    writeLe32(image + kBmpFileSizeAt, pixelOffset + imageBytes);
    writeLe32(image + kBmpPixelOffsetAt, pixelOffset);
    writeLe32(image + kBmpInfoSizeAt, kBmpInfoHeaderBytes);
    writeLe32(image + kBmpWidthAt, static_cast<std::uint32_t>(width));
    // A positive height is what marks the rows as bottom-up.
    writeLe32(image + kBmpHeightAt, static_cast<std::uint32_t>(height));
    writeLe16(image + kBmpPlanesAt, 1);
    writeLe16(image + kBmpBitCountAt, static_cast<std::uint16_t>(bitCount));
    writeLe32(image + kBmpImageSizeAt, imageBytes);
}
