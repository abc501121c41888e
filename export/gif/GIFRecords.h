#pragma once

// The shared records of the GIF image model. Images and frames hold them
// through std::shared_ptr: assigning one image or frame to another shares
// them, and ResetImage / ResetFrame give the holder a fresh record.

#include "TGIFRGBTable.h"

#include <cstdint>
#include <string>
#include <vector>

// The image-wide record.
struct TGIFData
{
    std::vector<std::string> CommentLines;
    std::uint8_t PixelAspect = 0;
    std::uint8_t TableBits = 0; // the global table holds 2^TableBits entries
    TGIFRGBTable GlobalColors;
};

// A frame's encoded picture.
struct TGIFItem
{
    // The image data as written after the image descriptor and the local
    // colour table: LZW minimum code size, data sub-blocks, terminator.
    // Empty while the frame has not been encoded.
    std::vector<std::uint8_t> EncodedData;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint8_t TableBits = 0;
    TGIFRGBTable LocalColors;
};
