#include "BmpLayout.h"

#include <cstring>

void WriteBmpHeaders(std::uint8_t* image, int width, int height, unsigned bitCount,
                     std::uint32_t pixelOffset, std::uint32_t imageBytes)
{
    std::memset(image, 0, kBmpHeadersBytes);
    image[0] = 'B';
    image[1] = 'M';
    WriteLE32(image + kBmpFileSizeAt, pixelOffset + imageBytes);
    WriteLE32(image + kBmpPixelOffsetAt, pixelOffset);
    WriteLE32(image + kBmpInfoSizeAt, kBmpInfoHeaderBytes);
    WriteLE32(image + kBmpWidthAt, static_cast<std::uint32_t>(width));
    WriteLE32(image + kBmpHeightAt, static_cast<std::uint32_t>(height));
    WriteLE16(image + kBmpPlanesAt, 1);
    WriteLE16(image + kBmpBitCountAt, static_cast<std::uint16_t>(bitCount));
    WriteLE32(image + kBmpImageSizeAt, imageBytes);
}
