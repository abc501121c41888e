// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shared records of the GIF image model. Images and frames hold them
// through std::shared_ptr: assigning one image or frame to another shares
// them, and resetImage / resetFrame give the holder a fresh record.

#include "GifColorTable.h"

#include <cstdint>
#include <string>
#include <vector>

// The image-wide record.
struct GifData
{
    std::vector<std::string> commentLines;
    std::uint8_t pixelAspect = 0;
    std::uint8_t tableBits = 0; // the global table holds 2^tableBits entries
    GifColorTable globalColors;
};

// A frame's encoded picture.
struct GifItem
{
    // The image data as written after the image descriptor and the local
    // colour table: LZW minimum code size, data sub-blocks, terminator.
    // Empty while the frame has not been encoded.
    std::vector<std::uint8_t> encodedData;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t tableBits = 0;
    GifColorTable localColors;
};
